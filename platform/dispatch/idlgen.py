#!/usr/bin/env python3
"""Generates the C++ interfaces, identifiers and dispatch tables of one interface declaration file.

    idlgen.py --root SOURCE_DIR --generated GENERATED_DIR [--depfile FILE] DECLARATIONS.idl

writes GENERATED_DIR/<folder of the file below SOURCE_DIR>/<stem>.h and .cpp; the header also
defines, per interface, DUVE_OVERRIDES_<namespace_><interface>: its own members as an implementing
class declares them. A declaration error is reported as "file:line: message" with exit status 1,
and no output is touched.

The declarations, one per block closed by "end"; "#" or "//" start a comment; a member whose
parameter list is open goes on over the next lines:

    import "Other.idl"                      (next to this file, else from SOURCE_DIR)
    namespace name                          (this file's declarations go into a C++ namespace;
                                             its names may repeat names of other files)
    library Name
        uuid {LIBID}
        version 1.0
        helpstring "text"
    end
    enum EName
        Member = 5
    end
    interface IName {IID} : IBase [dual] [oleautomation]
        propget 1 Count ([out, retval] long* pVal)      "optional help text"
        propput 1 Count ([in] long newVal)
        method  DISPID_VALUE Item ([in] long Index, [in, optional, defaultvalue(0)] short Flags,
                                   [out, retval] IDispatch** pVal)
        propputref -4 Target ([in] IUnknown* newVal)
    end
    dispinterface _INameEvents {IID}
        method 1 Changed ([in] BSTR what)
    end
    coclass Name {CLSID} [noncreatable]
        default interface IName
        default source _INameEvents
    end

Members come in slot order; one without a dispatch identifier gets one from 0x60000000 on.
Types: long (int, int32), unsigned long, short, unsigned short, unsigned char (BYTE), VARIANT_BOOL,
double, float, DATE, BSTR, VARIANT, HRESULT, SAFEARRAY(type), declared enums, IUnknown*, IDispatch*,
declared interfaces and the runtime's own (IStream* ...); out parameters point at the value.
"""

import argparse
import os
import re
import sys
import tempfile


class IdlError(Exception):
    def __init__(self, path, line, message):
        super().__init__(f"{path}:{line}: {message}")


# ---------------------------------------------------------------- types

class Scalar:
    """A value type: C++ spelling, VARTYPE and the VARIANT member holding it."""

    def __init__(self, cpp, vt, member):
        self.cpp = cpp
        self.vt = vt
        self.member = member


SCALARS = {
    "long": Scalar("LONG", "VT_I4", "lVal"),
    "LONG": Scalar("LONG", "VT_I4", "lVal"),
    "int": Scalar("LONG", "VT_I4", "lVal"),
    "INT": Scalar("LONG", "VT_I4", "lVal"),
    "int32": Scalar("LONG", "VT_I4", "lVal"),
    "unsigned long": Scalar("ULONG", "VT_UI4", "ulVal"),
    "ULONG": Scalar("ULONG", "VT_UI4", "ulVal"),
    "DWORD": Scalar("ULONG", "VT_UI4", "ulVal"),
    "short": Scalar("SHORT", "VT_I2", "iVal"),
    "SHORT": Scalar("SHORT", "VT_I2", "iVal"),
    "unsigned short": Scalar("USHORT", "VT_UI2", "uiVal"),
    "USHORT": Scalar("USHORT", "VT_UI2", "uiVal"),
    "unsigned char": Scalar("BYTE", "VT_UI1", "bVal"),
    "BYTE": Scalar("BYTE", "VT_UI1", "bVal"),
    "byte": Scalar("BYTE", "VT_UI1", "bVal"),
    "VARIANT_BOOL": Scalar("VARIANT_BOOL", "VT_BOOL", "boolVal"),
    "double": Scalar("double", "VT_R8", "dblVal"),
    "float": Scalar("float", "VT_R4", "fltVal"),
    "DATE": Scalar("DATE", "VT_DATE", "date"),
    "BSTR": Scalar("BSTR", "VT_BSTR", "bstrVal"),
    "HRESULT": Scalar("HRESULT", "VT_ERROR", "scode"),
    "SCODE": Scalar("SCODE", "VT_ERROR", "scode"),
    "VARIANT": Scalar("VARIANT", "VT_VARIANT", None),
}

# Interfaces of the runtime itself that declarations may use as parameter types.
PLATFORM_INTERFACES = {
    "IUnknown": False, "IDispatch": True, "IStream": False, "ISequentialStream": False,
    "IEnumVARIANT": False, "IPersist": False, "IPersistStreamInit": False, "IPropertyBag": False,
    "IPersistPropertyBag": False, "IErrorLog": False, "IErrorInfo": False, "ITypeInfo": False,
    "IConnectionPoint": False, "IConnectionPointContainer": False,
}

CPP_KEYWORDS = {
    "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char", "class",
    "const", "continue", "default", "delete", "do", "double", "else", "enum", "explicit", "export",
    "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable",
    "namespace", "new", "not", "operator", "or", "private", "protected", "public", "register",
    "return", "short", "signed", "sizeof", "static", "struct", "switch", "template", "this",
    "throw", "true", "try", "typedef", "typename", "union", "unsigned", "using", "virtual", "void",
    "volatile", "while", "xor",
}

SYMBOLIC_DISPIDS = {"DISPID_VALUE": 0, "DISPID_UNKNOWN": -1, "DISPID_PROPERTYPUT": -3,
                    "DISPID_NEWENUM": -4, "DISPID_EVALUATE": -5}

KINDS = {"method": "INVOKE_FUNC", "propget": "INVOKE_PROPERTYGET", "propput": "INVOKE_PROPERTYPUT",
         "propputref": "INVOKE_PROPERTYPUTREF"}
PREFIX = {"method": "", "propget": "get_", "propput": "put_", "propputref": "putref_"}

# Members declared without a dispatch identifier are numbered from here, as the original tools did.
AUTO_DISPID_BASE = 0x60000000


class ParamType:
    """A resolved parameter type. kind: scalar, enum, array, interface."""

    def __init__(self, kind, cpp, vt, member, pointers, iid=None):
        self.kind = kind
        self.cpp = cpp          # C++ spelling of the value, without the out pointer
        self.vt = vt            # VARTYPE of the value
        self.member = member    # VARIANT member holding the value
        self.pointers = pointers  # 1 when the parameter points at the value (out, retval)
        self.iid = iid

    def declaration(self):
        return self.cpp + "*" * self.pointers


# ---------------------------------------------------------------- declarations

class Param:
    def __init__(self, line):
        self.line = line
        self.attrs = set()
        self.default = None
        self.type_text = ""
        self.name = ""
        self.type = None

    @property
    def is_out(self):
        return "out" in self.attrs

    @property
    def is_retval(self):
        return "retval" in self.attrs


class Member:
    def __init__(self, line, kind, dispid, name, params, help_text):
        self.line = line
        self.kind = kind
        self.dispid = dispid
        self.name = name
        self.params = params
        self.help = help_text

    @property
    def cpp_name(self):
        return PREFIX[self.kind] + self.name


class Interface:
    def __init__(self, path, line, name, iid, base, flags, dispinterface=False):
        self.path = path
        self.line = line
        self.name = name
        self.iid = iid
        self.base = base
        self.flags = flags
        self.dispinterface = dispinterface
        self.members = []
        self.ns = None

    @property
    def cpp(self):
        return qualified(self.ns, self.name)


class Enum:
    def __init__(self, line, name):
        self.line = line
        self.name = name
        self.values = []
        self.ns = None

    @property
    def cpp(self):
        return qualified(self.ns, self.name)


def qualified(ns, name):
    return f"{ns}::{name}" if ns else name


class Coclass:
    def __init__(self, line, name, clsid):
        self.line = line
        self.name = name
        self.clsid = clsid
        self.entries = []  # (flags, interface name)
        self.noncreatable = False


class Library:
    def __init__(self, line, name):
        self.line = line
        self.name = name
        self.uuid = None
        self.version = None
        self.help = ""


class IdlFile:
    def __init__(self, path):
        self.path = path
        self.imports = []
        self.library = None
        self.enums = []
        self.interfaces = []
        self.coclasses = []
        self.resolved_imports = []
        self.namespace = None


# ---------------------------------------------------------------- reading

TOKEN = re.compile(r"""
    \s*(?:
      (?P<string>"(?:[^"\\]|\\.)*")
    | (?P<guid>\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\})
    | (?P<badguid>\{[^}]*\}?)
    | (?P<number>-?(?:0[xX][0-9A-Fa-f]+|[0-9]+(?:\.[0-9]+)?(?:[eE][-+]?[0-9]+)?))
    | (?P<name>[A-Za-z_][A-Za-z0-9_]*)
    | (?P<punct>[()\[\],:*=])
    )""", re.VERBOSE)


def strip_comment(text):
    in_string = False
    for i, c in enumerate(text):
        if c == '"' and (i == 0 or text[i - 1] != "\\"):
            in_string = not in_string
        elif not in_string and (c == "#" or text.startswith("//", i)):
            return text[:i]
    return text


class Tokens:
    def __init__(self, path, line, text):
        self.path = path
        self.line = line
        self.items = []
        pos = 0
        text = text.rstrip()
        while pos < len(text):
            m = TOKEN.match(text, pos)
            if not m or m.end() == pos:
                self.fail(f"unexpected text '{text[pos:].strip()}'")
            kind = m.lastgroup
            if kind == "badguid":
                self.fail(f"malformed GUID '{m.group(kind)}'")
            self.items.append((kind, m.group(kind)))
            pos = m.end()
            while pos < len(text) and text[pos].isspace():
                pos += 1
        self.pos = 0

    def fail(self, message):
        raise IdlError(self.path, self.line, message)

    def peek(self, offset=0):
        i = self.pos + offset
        return self.items[i] if i < len(self.items) else (None, None)

    def at_end(self):
        return self.pos >= len(self.items)

    def take(self, kind=None, value=None, what=None):
        item = self.peek()
        if item[0] is None or (kind and item[0] != kind) or (value and item[1] != value):
            found = f"'{item[1]}'" if item[1] is not None else "end of line"
            self.fail(f"expected {what or value or kind}, found {found}")
        self.pos += 1
        return item[1]

    def accept(self, value):
        if self.peek()[1] == value:
            self.pos += 1
            return True
        return False

    def end(self):
        if not self.at_end():
            self.fail(f"unexpected '{self.peek()[1]}' at end of line")


def logical_lines(path, text):
    """Lines without comments; a member whose parentheses are open continues on the next lines."""
    pending, start = "", 0
    for number, raw in enumerate(text.splitlines(), 1):
        part = strip_comment(raw)
        if not pending and not part.strip():
            continue
        if not pending:
            start = number
        pending = (pending + " " + part) if pending else part
        if pending.count("(") > pending.count(")"):
            continue
        yield start, pending
        pending = ""
    if pending:
        raise IdlError(path, start, "unclosed '('")


def parse_string(token):
    return bytes(token[1:-1], "utf-8").decode("unicode_escape")


def parse_number(tokens):
    text = tokens.take("number", what="a number")
    return int(text, 0) if re.fullmatch(r"-?(0[xX][0-9A-Fa-f]+|[0-9]+)", text) else float(text)


def parse_file(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    idl = IdlFile(path)
    block = None
    for line, content in logical_lines(path, text):
        t = Tokens(path, line, content)
        head = t.peek()[1]
        if block is None:
            block = parse_top(idl, t, head)
            continue
        if head == "end":
            t.take()
            t.end()
            check_block(path, block)
            block = None
            continue
        parse_block_line(idl, block, t)
    if block is not None:
        raise IdlError(path, block.line, f"'{block.name}' has no 'end'")
    return idl


def parse_top(idl, t, head):
    if head == "import":
        t.take()
        idl.imports.append((t.line, parse_string(t.take("string", what="a quoted file name"))))
        t.end()
        return None
    if head == "namespace":
        t.take()
        if idl.namespace:
            t.fail("a file declares one namespace")
        idl.namespace = t.take("name", what="a namespace name")
        t.end()
        return None
    if head == "library":
        t.take()
        if idl.library:
            t.fail("a file declares one library")
        idl.library = Library(t.line, t.take("name", what="a library name"))
        t.end()
        return idl.library
    if head == "enum":
        t.take()
        e = Enum(t.line, t.take("name", what="an enum name"))
        t.end()
        idl.enums.append(e)
        return e
    if head in ("interface", "dispinterface"):
        t.take()
        name = t.take("name", what="an interface name")
        iid = t.take("guid", what="the interface's {IID}")
        base, flags = "IDispatch", set()
        if head == "interface":
            t.take("punct", ":", what="':' and the base interface")
            base = t.take("name", what="the base interface")
            while not t.at_end():
                flag = t.take("name", what="dual or oleautomation")
                if flag not in ("dual", "oleautomation"):
                    t.fail(f"unknown interface attribute '{flag}'")
                flags.add(flag)
        t.end()
        i = Interface(idl.path, t.line, name, iid, base, flags, head == "dispinterface")
        idl.interfaces.append(i)
        return i
    if head == "coclass":
        t.take()
        c = Coclass(t.line, t.take("name", what="a coclass name"), t.take("guid", what="the {CLSID}"))
        if not t.at_end():
            if t.take("name", what="noncreatable") != "noncreatable":
                t.fail("a coclass takes no attribute but noncreatable")
            c.noncreatable = True
        t.end()
        idl.coclasses.append(c)
        return c
    t.fail(f"expected import, namespace, library, enum, interface, dispinterface or coclass, found '{head}'")


def parse_block_line(idl, block, t):
    if isinstance(block, Library):
        key = t.take("name", what="uuid, version or helpstring")
        if key == "uuid":
            block.uuid = t.take("guid", what="the {LIBID}")
        elif key == "version":
            version = t.take("number", what="a version like 1.0")
            if not re.fullmatch(r"[0-9]+\.[0-9]+", version):
                t.fail(f"a version reads major.minor, not '{version}'")
            block.version = tuple(int(p) for p in version.split("."))
        elif key == "helpstring":
            block.help = parse_string(t.take("string", what="a quoted help string"))
        else:
            t.fail(f"unknown library attribute '{key}'")
        t.end()
    elif isinstance(block, Enum):
        name = t.take("name", what="an enum member")
        t.accept("=")
        value = parse_number(t)
        if not isinstance(value, int):
            t.fail(f"enum member '{name}' needs a whole number")
        t.end()
        block.values.append((t.line, name, value))
    elif isinstance(block, Coclass):
        flags = set()
        if t.accept("default"):
            flags.add("default")
        word = t.take("name", what="interface or source")
        if word == "source":
            flags.add("source")
        elif word != "interface":
            t.fail(f"expected 'interface' or 'source', found '{word}'")
        block.entries.append((t.line, flags, t.take("name", what="an interface name")))
        t.end()
    else:
        block.members.append(parse_member(block, t))


def parse_member(interface, t):
    kind = t.take("name", what="method, propget, propput or propputref")
    if kind not in KINDS:
        t.fail(f"unknown member kind '{kind}'")
    dispid = None
    if t.peek()[0] == "number":
        dispid = parse_number(t)
        if not isinstance(dispid, int) or not -2**31 <= dispid < 2**32:
            t.fail("a dispatch identifier is a 32-bit whole number")
        if dispid >= 2**31:
            dispid -= 2**32
    elif t.peek()[1] in SYMBOLIC_DISPIDS:
        dispid = SYMBOLIC_DISPIDS[t.take()]
    name = t.take("name", what="a member name")
    t.take("punct", "(", what="'(' and the parameters")
    params = []
    if not t.accept(")"):
        while True:
            params.append(parse_param(t))
            if t.accept(")"):
                break
            t.take("punct", ",", what="',' or ')'")
    help_text = parse_string(t.take("string")) if t.peek()[0] == "string" else ""
    t.end()
    if interface.dispinterface and kind != "method":
        t.fail("a dispinterface declares methods only")
    if interface.dispinterface and dispid is None:
        t.fail(f"'{name}' needs a dispatch identifier")
    return Member(t.line, kind, dispid, name, params, help_text)


def parse_param(t):
    p = Param(t.line)
    if t.accept("["):
        while True:
            attr = t.take("name", what="a parameter attribute")
            if attr == "defaultvalue":
                t.take("punct", "(", what="'('")
                p.default = t.take(what="a default value")
                t.take("punct", ")", what="')'")
                p.attrs.add("optional")
            elif attr in ("in", "out", "retval", "optional"):
                p.attrs.add(attr)
            else:
                t.fail(f"unknown parameter attribute '{attr}'")
            if t.accept("]"):
                break
            t.take("punct", ",", what="',' or ']'")
    words = []
    while t.peek()[0] == "name" and t.peek(1)[1] not in (",", ")", None):
        words.append(t.take())
    if t.peek()[1] == "(" or (words and words[-1] == "SAFEARRAY"):
        t.take("punct", "(", what="'('")
        words.append("(" + t.take("name", what="an element type") + ")")
        t.take("punct", ")", what="')'")
    stars = 0
    while t.accept("*"):
        stars += 1
    p.type_text = " ".join(w for w in words if w != "enum").replace(" (", "(") + "*" * stars
    p.name = t.take("name", what="a parameter name")
    if not words:
        t.fail(f"parameter '{p.name}' has no type")
    if not p.attrs:
        p.attrs.add("in")
    if "in" in p.attrs and "out" in p.attrs:
        t.fail(f"parameter '{p.name}': in-out parameters are not supported")
    if "retval" in p.attrs and "out" not in p.attrs:
        t.fail(f"parameter '{p.name}': retval goes with out")
    return p


def check_block(path, block):
    if isinstance(block, Library) and (block.uuid is None or block.version is None):
        raise IdlError(path, block.line, f"library '{block.name}' needs a uuid and a version")


# ---------------------------------------------------------------- resolving

class Model:
    """The file being generated and everything its imports declare."""

    def __init__(self, root, path):
        self.root = os.path.abspath(root)
        self.read = []
        self.interfaces = {}
        self.enums = {}
        self.namespaces = {}
        self.main = self.load(os.path.abspath(path), [])

    def load(self, path, chain):
        idl = parse_file(path)
        self.read.append(path)
        for line, name in idl.imports:
            target = self.find_import(path, line, name)
            if target in chain or target == path:
                raise IdlError(path, line, f"import cycle through '{name}'")
            if target not in self.read:
                self.load(target, chain + [path])
            idl.resolved_imports.append(target)
        self.declare(idl)
        return idl

    def find_import(self, path, line, name):
        for candidate in (os.path.join(os.path.dirname(path), name), os.path.join(self.root, name)):
            if os.path.isfile(candidate):
                return os.path.abspath(candidate)
        raise IdlError(path, line, f"cannot find imported file '{name}'")

    def declare(self, idl):
        self.namespaces[idl.path] = idl.namespace
        for e in idl.enums:
            e.ns = idl.namespace
            self.unique(idl.path, e.line, e.cpp)
            self.enums[e.cpp] = e
        for i in idl.interfaces:
            i.ns = idl.namespace
            self.unique(idl.path, i.line, i.cpp)
            self.interfaces[i.cpp] = i

    def unique(self, path, line, key):
        if key in self.interfaces or key in self.enums or key in PLATFORM_INTERFACES:
            raise IdlError(path, line, f"'{key}' is declared twice")

    @staticmethod
    def find(table, name, ns):
        """A name as seen from namespace ns: its own declaration first, then a global one."""
        if ns and qualified(ns, name) in table:
            return table[qualified(ns, name)]
        return table.get(name)

    def interface(self, name, ns):
        return self.find(self.interfaces, name, ns)

    def enum(self, name, ns):
        return self.find(self.enums, name, ns)

    def derives_from_dispatch(self, name, ns):
        i = self.interface(name, ns)
        while i is not None:
            if i.dispinterface:
                return True
            name, ns = i.base, i.ns
            i = self.interface(name, ns)
        return PLATFORM_INTERFACES.get(name, False)

    def resolve_type(self, path, p):
        ns = self.namespaces.get(path)
        text = p.type_text
        stars = len(text) - len(text.rstrip("*"))
        base = text.rstrip("*")
        m = re.fullmatch(r"SAFEARRAY\((.+)\)", base)
        if m:
            element = SCALARS.get(m.group(1)) or (SCALARS["long"] if self.enum(m.group(1), ns) else None)
            if element is None or element.vt == "VT_ERROR":
                raise IdlError(path, p.line, f"unsupported array element type '{m.group(1)}'")
            return self.pointed(path, p, ParamType("array", "SAFEARRAY*", f"VT_ARRAY | {element.vt}", "parray", stars), stars)
        if base in SCALARS:
            s = SCALARS[base]
            return self.pointed(path, p, ParamType("scalar", s.cpp, s.vt, s.member, stars), stars)
        e = self.enum(base, ns)
        if e:
            return self.pointed(path, p, ParamType("enum", e.cpp, "VT_I4", "lVal", stars), stars)
        i = self.interface(base, ns)
        if i or base in PLATFORM_INTERFACES:
            if stars == 0:
                raise IdlError(path, p.line, f"parameter '{p.name}': an interface is passed by pointer")
            dispatch = self.derives_from_dispatch(base, ns)
            vt, member = ("VT_DISPATCH", "pdispVal") if dispatch else ("VT_UNKNOWN", "punkVal")
            cpp = i.cpp if i else base
            return self.pointed(path, p, ParamType("interface", cpp + "*", vt, member, stars - 1, iid=cpp), stars - 1)
        raise IdlError(path, p.line, f"unknown type '{base}' of parameter '{p.name}'")

    @staticmethod
    def pointed(path, p, ptype, pointers):
        wanted = 1 if p.is_out else 0
        if ptype.vt == "VT_VARIANT" and not p.is_out and pointers == 1:
            return ptype  # [in] VARIANT* passes the argument by address
        if pointers != wanted:
            how = "a pointer to its value" if p.is_out else "its value"
            raise IdlError(path, p.line, f"parameter '{p.name}' of type '{p.type_text}' must be {how}")
        return ptype


def check_interface(model, i):
    path = i.path
    if not i.dispinterface:
        if not model.interface(i.base, i.ns) and i.base not in PLATFORM_INTERFACES:
            raise IdlError(path, i.line, f"unknown base interface '{i.base}'")
        if "dual" in i.flags and not model.derives_from_dispatch(i.base, i.ns):
            raise IdlError(path, i.line, f"dual interface '{i.name}' must derive from IDispatch")
    seen = {}
    for m in i.members:
        key = (m.name, m.kind)
        if key in seen:
            raise IdlError(path, m.line, f"'{m.name}' is declared twice as {m.kind}")
        seen[key] = m
        for p in m.params:
            p.type = model.resolve_type(path, p)
        for n, p in enumerate(m.params):
            if p.is_retval and n != len(m.params) - 1:
                raise IdlError(path, p.line, f"retval parameter '{p.name}' must come last")
        if m.kind in ("propput", "propputref"):
            if not m.params or m.params[-1].is_out:
                raise IdlError(path, m.line, f"{m.kind} '{m.name}' needs the value as its last [in] parameter")
        if m.kind == "propget" and (not m.params or not m.params[-1].is_out):
            raise IdlError(path, m.line, f"propget '{m.name}' needs an [out, retval] parameter")
        names = [p.name for p in m.params]
        if len(set(names)) != len(names):
            raise IdlError(path, m.line, f"'{m.name}' has two parameters of one name")


def all_members(model, i):
    """The members of i in slot order, those of its declared bases first."""
    chain = []
    while i is not None:
        chain.insert(0, i)
        i = model.interface(i.base, i.ns) if not i.dispinterface else None
    members = [m for c in chain for m in c.members]
    ids, assigned = {}, {}
    for m in members:
        if m.dispid is not None:
            other = ids.get(m.dispid)
            if other is not None and other != m.name:
                raise IdlError(chain[-1].path, m.line, f"dispatch identifier {m.dispid} is used by '{other}' and '{m.name}'")
            ids[m.dispid] = m.name
    for m in members:
        dispid = m.dispid
        if dispid is None:
            dispid = assigned.setdefault(m.name, AUTO_DISPID_BASE + len(assigned))
        m.effective_dispid = dispid
    return members


# ---------------------------------------------------------------- writing

def cpp_string(text):
    out = []
    for c in text:
        if c in '"\\':
            out.append("\\" + c)
        elif ord(c) < 0x20 or ord(c) > 0x7E:
            out.append(f"\\u{ord(c):04X}")
        else:
            out.append(c)
    return 'u"' + "".join(out) + '"'


def param_name(name):
    return name + "_" if name in CPP_KEYWORDS else name


def guid_literal(text):
    return f'makeGuid("{text.upper()}")'


def include_of(model, path):
    rel = os.path.relpath(path, model.root)
    return os.path.splitext(rel)[0] + ".h"


def interface_order(idl):
    """Interfaces with their bases of the same file first."""
    local = {i.name: i for i in idl.interfaces}
    done, order = set(), []

    def visit(i):
        if i.name in done:
            return
        done.add(i.name)
        if not i.dispinterface and i.base in local:
            visit(local[i.base])
        order.append(i)

    for i in idl.interfaces:
        visit(i)
    return order


def write_header(model, idl):
    out = ["// Generated from " + os.path.relpath(idl.path, model.root) + " by platform/dispatch/idlgen.py: do not edit.",
           "#pragma once", "",
           '#include "platform/com/Interfaces.h"',
           '#include "platform/dispatch/TypeDesc.h"']
    if any(i.dispinterface for i in idl.interfaces):
        out.append('#include "platform/dispatch/ConnectionPointImpl.h"')
    if idl.library:
        out.append('#include "platform/dispatch/TypeLib.h"')
    for target in idl.resolved_imports:
        out.append(f'#include "{include_of(model, target)}"')
    out.append("")
    ns = idl.namespace
    if ns:
        out.append(f"namespace {ns} {{")
        out.append("")
    # A namespace's declarations come first; the specialisations of the platform's templates
    # follow outside it.
    traits = []
    if idl.library:
        lib = idl.library
        out.append(f"inline constexpr GUID LIBID_{lib.name} = {guid_literal(lib.uuid)};")
        out.append(f"const TypeLib& TypeLib_{lib.name}();")
        out.append("")
    for e in idl.enums:
        out.append(f"enum {e.name} : LONG {{")
        for _, name, value in e.values:
            out.append(f"    {name} = {value},")
        out.append("};")
        out.append("")
    for i in idl.interfaces:
        out.append(f"struct {i.name};")
    if idl.interfaces:
        out.append("")
    for i in interface_order(idl):
        base = "IDispatch" if i.dispinterface else i.base
        out.append(f"struct {i.name} : {base} {{")
        out.append(f"    static constexpr IID iid = {guid_literal(i.iid)};")
        for m in i.members if not i.dispinterface else []:
            params = ", ".join(f"{p.type.declaration()} {param_name(p.name)}" for p in m.params)
            out.append(f"    virtual HRESULT {m.cpp_name}({params}) = 0;")
        out.append("};")
        out.extend(override_list(i, ns))
        out.append(f"inline constexpr IID IID_{i.name} = {i.name}::iid;")
        out.append(f"using {i.name}Ptr = ComPtr<{i.name}>;")
        (traits if ns else out).extend(["template <>", f"struct DispatchTraits<{i.cpp}> {{",
                                         "    static const InterfaceDesc& desc();",
                                         "    static TypeInfo& typeInfo();", "};"])
        if ns:
            traits.append("")
        out.append("")
    for c in idl.coclasses:
        out.append(f"inline constexpr CLSID CLSID_{c.name} = {guid_literal(c.clsid)};")
    if idl.coclasses:
        out.append("")
    if ns:
        out.append(f"}} // namespace {ns}")
        out.append("")
        out.extend(traits)
    for i in idl.interfaces:
        if i.dispinterface:
            out.extend(fire_helpers(i))
    return "\n".join(out).rstrip() + "\n"


def override_list(i, ns):
    """The interface's own members as a class implementing them declares them, so that each class
    names the interfaces it serves instead of copying their members."""
    if i.dispinterface or not i.members:
        return []
    name = f"DUVE_OVERRIDES_{ns + '_' if ns else ''}{i.name}"
    lines = [f"#define {name} \\"]
    for m in i.members:
        params = ", ".join(f"{p.type.declaration()} {param_name(p.name)}" for p in m.params)
        lines.append(f"    HRESULT {m.cpp_name}({params}) override; \\")
    lines[-1] = lines[-1][:-2]
    return lines


def write_dispids(model, idl):
    """The dispatch identifiers of every interface's members, named, in a header of their own so
    that a caller that names an identifier does not hand-type its number."""
    out = ["// Generated from " + os.path.relpath(idl.path, model.root) + " by platform/dispatch/idlgen.py: do not edit.",
           "#pragma once", "",
           '#include "platform/com/Types.h"', ""]
    ns = idl.namespace
    if ns:
        out.append(f"namespace {ns} {{")
        out.append("")
    for i in idl.interfaces:
        named = {}
        for m in all_members(model, i):
            named.setdefault(m.name, m.effective_dispid)
        if not named:
            continue
        out.append(f"namespace dispid::{i.name} {{")
        for name, value in named.items():
            out.append(f"inline constexpr DISPID {name} = {value};")
        out.append(f"}} // namespace dispid::{i.name}")
        out.append("")
    if ns:
        out.append(f"}} // namespace {ns}")
    return "\n".join(out).rstrip() + "\n"


def fire_helpers(i):
    out = ["// Raises the events on every connected sink.",
           "template <>",
           f"class ConnectionPointImpl<{i.cpp}> : public ConnectionPointBase {{",
           "public:",
           f"    ConnectionPointImpl() : ConnectionPointBase({i.cpp}::iid, true) {{ }}"]
    for m in i.members:
        params = ", ".join(f"{p.type.declaration()} {param_name(p.name)}" for p in m.params)
        out.append("")
        out.append(f"    HRESULT Fire_{m.name}({params})")
        out.append("    {")
        count = len(m.params)
        if count == 0:
            out.append(f"        return fire({m.dispid}, nullptr, 0);")
        else:
            out.append(f"        VARIANT reversedArgs_[{count}] {{}};")
            for n, p in enumerate(m.params):
                slot = count - 1 - n  # the last argument comes first
                name = param_name(p.name)
                t = p.type
                if p.is_out or t.pointers:
                    out.append(f"        reversedArgs_[{slot}].vt = VT_BYREF | {t.vt};")
                    out.append(f"        reversedArgs_[{slot}].byref = {name};")
                elif t.vt == "VT_VARIANT":
                    out.append(f"        reversedArgs_[{slot}] = {name};")
                else:
                    out.append(f"        reversedArgs_[{slot}].vt = {t.vt};")
                    out.append(f"        reversedArgs_[{slot}].{t.member} = {name};")
            out.append(f"        return fire({m.dispid}, reversedArgs_, {count});")
        out.append("    }")
    out.append("};")
    out.append("")
    return out


def param_flags(p):
    flags = ["PARAMFLAG_FOUT" if p.is_out else "PARAMFLAG_FIN"]
    if p.is_retval:
        flags.append("PARAMFLAG_FRETVAL")
    if "optional" in p.attrs:
        flags.append("PARAMFLAG_FOPT")
    if p.default is not None:
        flags.append("PARAMFLAG_FHASDEFAULT")
    return " | ".join(flags)


def default_value(model, path, p):
    if p.default is None:
        return "{}"
    text = p.default
    if text.startswith('"'):
        return f"{{VT_BSTR, 0, 0.0, {cpp_string(parse_string(text))}}}"
    for e in model.enums.values():
        for _, name, value in e.values:
            if name == text:
                return f"{{VT_I4, {value}, 0.0, nullptr}}"
    if re.fullmatch(r"-?(0[xX][0-9A-Fa-f]+|[0-9]+)", text):
        value = int(text, 0)
        if not -2**31 <= value < 2**31:
            raise IdlError(path, p.line, f"default value {text} does not fit 32 bits")
        return f"{{VT_I4, {value}, 0.0, nullptr}}"
    if re.fullmatch(r"-?[0-9.]+(?:[eE][-+]?[0-9]+)?", text):
        return f"{{VT_R8, 0, {float(text)!r}, nullptr}}"
    raise IdlError(path, p.line, f"unusable default value '{text}'")


def invoker(i, m, fn):
    out = [f"HRESULT {fn}(void* instance, VARIANT* slots)", "{"]
    args = []
    after = []
    for n, p in enumerate(m.params):
        t = p.type
        if p.is_out:
            local = f"out{n}"
            if t.kind == "interface":
                out.append(f"    {t.cpp} {local} = nullptr;")
            else:
                out.append(f"    {t.cpp} {local}{{}};")
            args.append(f"&{local}")
            if t.vt == "VT_VARIANT":
                after.append(f"    slots[{n}] = {local};")
            else:
                after.append(f"    slots[{n}].{t.member} = {local};")
        elif t.vt == "VT_VARIANT":
            args.append(f"&slots[{n}]" if t.pointers else f"slots[{n}]")
        elif t.kind == "interface":
            args.append(f"static_cast<{t.cpp}>(slots[{n}].byref)")
        elif t.kind == "enum":
            args.append(f"static_cast<{t.cpp}>(slots[{n}].lVal)")
        else:
            args.append(f"slots[{n}].{t.member}")
    if not m.params:
        out.append("    (void)slots;")
    call = f"static_cast<{i.name}*>(instance)->{m.cpp_name}({', '.join(args)})"
    if after:
        out.append(f"    HRESULT hr = {call};")
        out.extend(after)
        out.append("    return hr;")
    else:
        out.append(f"    return {call};")
    out.append("}")
    out.append("")
    return out


def write_source(model, idl):
    rel = os.path.relpath(idl.path, model.root)
    out = ["// Generated from " + rel + " by platform/dispatch/idlgen.py: do not edit.",
           f'#include "{include_of(model, idl.path)}"', "",
           '#include "platform/dispatch/TypeInfo.h"', ""]
    noncreatable = [c for c in idl.coclasses if c.noncreatable]
    if noncreatable:
        out[-1:-1] = ['#include "platform/dispatch/NoncreatableClasses.h"']
    ns = idl.namespace
    prefix = f"{ns}::" if ns else ""
    if ns:
        out.append(f"namespace {ns} {{")
    out.extend(["namespace {", ""])
    tails = []
    for i in idl.interfaces:
        members = all_members(model, i)
        stem = i.name
        funcs = []
        for index, m in enumerate(members):
            fn = "nullptr"
            if not i.dispinterface:
                fn = f"{stem}_invoke{index}"
                out.extend(invoker(i, m, fn))
            params = "{}"
            if m.params:
                params = f"{stem}_params{index}"
                out.append(f"constexpr ParamDesc {params}[] = {{")
                for p in m.params:
                    iid = f"&{p.type.iid}::iid" if p.type.iid else "nullptr"
                    out.append(f"    {{{cpp_string(p.name)}, {p.type.vt}, {param_flags(p)}, {iid}, "
                               f"{default_value(model, i.path, p)}}},")
                out.append("};")
                out.append("")
            fn_ref = fn if fn == "nullptr" else f"&{fn}"
            funcs.append(f"    {{{cpp_string(m.name)}, {m.effective_dispid}, {KINDS[m.kind]}, {params}, {fn_ref}, "
                         f"{cpp_string(m.help)}}},")
        if funcs:
            out.append(f"constexpr FuncDesc {stem}_funcs[] = {{")
            out.extend(funcs)
            out.append("};")
        kind = "TKIND_DISPATCH" if (i.dispinterface or "dual" in i.flags) else "TKIND_INTERFACE"
        func_ref = f"{stem}_funcs" if funcs else "{}"
        out.append(f"constexpr InterfaceDesc {stem}_desc{{{cpp_string(i.name)}, {i.name}::iid, {kind}, {func_ref}}};")
        out.append("")
        tails.append(f"const InterfaceDesc& DispatchTraits<{i.cpp}>::desc()")
        tails.append("{")
        tails.append(f"    return {prefix}{stem}_desc;")
        tails.append("}")
        tails.append("")
        tails.append(f"TypeInfo& DispatchTraits<{i.cpp}>::typeInfo()")
        tails.append("{")
        tails.append(f"    static TypeInfo info({prefix}{stem}_desc);")
        tails.append("    return info;")
        tails.append("}")
        tails.append("")
    if idl.library:
        out.extend(library_tables(model, idl))
    out.append("} // namespace")
    if ns:
        out.append(f"}} // namespace {ns}")
    out.append("")
    out.extend(tails)
    if idl.library:
        if ns:
            out.append(f"namespace {ns} {{")
            out.append("")
        lib = idl.library
        interfaces = f"{lib.name}_interfaces" if idl.interfaces else "{}"
        coclasses = f"{lib.name}_coclasses" if idl.coclasses else "{}"
        out.append(f"const TypeLib& TypeLib_{lib.name}()")
        out.append("{")
        out.append(f"    static const TypeLib library({cpp_string(lib.name)}, LIBID_{lib.name}, {lib.version[0]}, "
                   f"{lib.version[1]}, {cpp_string(lib.help)}, {interfaces}, {coclasses});")
        out.append("    return library;")
        out.append("}")
        out.append("")
        out.append("namespace {")
        out.append(f"const TypeLibRegistration {lib.name}_registration(TypeLib_{lib.name}());")
        if noncreatable:
            names = ", ".join(f"CLSID_{c.name}" for c in noncreatable)
            out.append(f"const NoncreatableClasses {lib.name}_noncreatable{{{names}}};")
        out.append("} // namespace")
        if ns:
            out.append(f"}} // namespace {ns}")
    return "\n".join(out).rstrip() + "\n"


def library_tables(model, idl):
    lib = idl.library
    out = []
    if idl.interfaces:
        out.append(f"const InterfaceDesc* const {lib.name}_interfaces[] = {{")
        out.extend(f"    &{i.name}_desc," for i in idl.interfaces)
        out.append("};")
    for c in idl.coclasses:
        if not c.entries:
            raise IdlError(idl.path, c.line, f"coclass '{c.name}' lists no interface")
        out.append(f"constexpr CoclassEntry {c.name}_entries[] = {{")
        for line, flags, name in c.entries:
            if not model.interface(name, idl.namespace) and name not in PLATFORM_INTERFACES:
                raise IdlError(idl.path, line, f"coclass '{c.name}' names unknown interface '{name}'")
            bits = [f"IMPLTYPEFLAG_F{f.upper()}" for f in sorted(flags)] or ["0"]
            out.append(f"    {{{cpp_string(name)}, &{name}::iid, {' | '.join(bits)}}},")
        out.append("};")
    if idl.coclasses:
        out.append(f"constexpr CoclassDesc {lib.name}_coclasses[] = {{")
        out.extend(f"    {{{cpp_string(c.name)}, CLSID_{c.name}, {c.name}_entries}}," for c in idl.coclasses)
        out.append("};")
    out.append("")
    return out


def write_atomically(path, text):
    """Replaces the file in one step: a failed run never leaves half a file in place of a good one."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    fd, temp = tempfile.mkstemp(dir=os.path.dirname(path), prefix=".idlgen-")
    try:
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            f.write(text)
        os.chmod(temp, 0o644)
        os.replace(temp, path)
    except BaseException:
        os.unlink(temp)
        raise


def generate(root, generated, path, depfile):
    model = Model(root, path)
    idl = model.main
    for i in model.interfaces.values():
        check_interface(model, i)
    hiding = os.path.join(model.root, include_of(model, idl.path))
    if os.path.exists(hiding):
        raise IdlError(idl.path, 1, f"the source header {include_of(model, idl.path)} would hide the generated one; rename one of them")
    header = write_header(model, idl)
    source = write_source(model, idl)
    stem = os.path.join(generated, os.path.splitext(os.path.relpath(idl.path, model.root))[0])
    write_atomically(stem + ".h", header)
    write_atomically(stem + ".cpp", source)
    write_atomically(stem + "Dispids.h", write_dispids(model, idl))
    if depfile:
        deps = " ".join(p.replace(" ", "\\ ") for p in model.read)
        write_atomically(depfile, f"{os.path.abspath(stem)}.h: {deps}\n")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the source tree the declaration paths are relative to")
    parser.add_argument("--generated", required=True, help="the folder of generated headers")
    parser.add_argument("--depfile", help="a make-style list of the declaration files read")
    parser.add_argument("idl")
    args = parser.parse_args(argv)
    try:
        generate(args.root, args.generated, args.idl, args.depfile)
    except IdlError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    except OSError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
