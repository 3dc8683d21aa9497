#!/usr/bin/env python3
"""Resource compiler: turns .rsrc files (dialogs, string tables, menus, accelerators, bitmaps, icons,
version information) into a C++ source that holds them in the Windows binary layouts and registers
them with the module (program or shared library) that links it.

Usage: rsrcgen.py --output OUT.cpp --kind program|library --name MODULE [--depfile OUT.d] FILE.rsrc...
Errors are reported as "file:line: message"; the output is replaced only when compiling succeeded.
"""

import argparse
import os
import re
import struct
import sys
import tempfile


class CompileError(Exception):
    def __init__(self, where, message):
        super().__init__(f"{where[0]}:{where[1]}: {message}")


# Resource types, with the Windows numbers.
RT_BITMAP, RT_MENU, RT_DIALOG, RT_STRING, RT_ACCELERATOR, RT_RCDATA, RT_GROUP_ICON, RT_VERSION = 2, 4, 5, 6, 9, 10, 14, 16

WS = {
    "WS_OVERLAPPED": 0, "WS_POPUP": 0x80000000, "WS_CHILD": 0x40000000, "WS_MINIMIZE": 0x20000000,
    "WS_VISIBLE": 0x10000000, "WS_DISABLED": 0x08000000, "WS_CLIPSIBLINGS": 0x04000000,
    "WS_CLIPCHILDREN": 0x02000000, "WS_MAXIMIZE": 0x01000000, "WS_CAPTION": 0x00C00000,
    "WS_BORDER": 0x00800000, "WS_DLGFRAME": 0x00400000, "WS_VSCROLL": 0x00200000, "WS_HSCROLL": 0x00100000,
    "WS_SYSMENU": 0x00080000, "WS_THICKFRAME": 0x00040000, "WS_GROUP": 0x00020000, "WS_TABSTOP": 0x00010000,
    "WS_MINIMIZEBOX": 0x00020000, "WS_MAXIMIZEBOX": 0x00010000, "WS_OVERLAPPEDWINDOW": 0x00CF0000,
    "WS_POPUPWINDOW": 0x80880000,
    "WS_EX_DLGMODALFRAME": 0x1, "WS_EX_NOPARENTNOTIFY": 0x4, "WS_EX_TOPMOST": 0x8, "WS_EX_ACCEPTFILES": 0x10,
    "WS_EX_TRANSPARENT": 0x20, "WS_EX_TOOLWINDOW": 0x80, "WS_EX_WINDOWEDGE": 0x100, "WS_EX_CLIENTEDGE": 0x200,
    "WS_EX_CONTEXTHELP": 0x400, "WS_EX_RIGHT": 0x1000, "WS_EX_RTLREADING": 0x2000,
    "WS_EX_LEFTSCROLLBAR": 0x4000, "WS_EX_CONTROLPARENT": 0x10000, "WS_EX_STATICEDGE": 0x20000,
    "WS_EX_APPWINDOW": 0x40000,
    "DS_ABSALIGN": 0x1, "DS_SYSMODAL": 0x2, "DS_3DLOOK": 0x4, "DS_FIXEDSYS": 0x8, "DS_NOFAILCREATE": 0x10,
    "DS_LOCALEDIT": 0x20, "DS_SETFONT": 0x40, "DS_MODALFRAME": 0x80, "DS_NOIDLEMSG": 0x100,
    "DS_SETFOREGROUND": 0x200, "DS_CONTROL": 0x400, "DS_CENTER": 0x800, "DS_CENTERMOUSE": 0x1000,
    "DS_CONTEXTHELP": 0x2000, "DS_SHELLFONT": 0x48,
    "BS_PUSHBUTTON": 0x0, "BS_DEFPUSHBUTTON": 0x1, "BS_CHECKBOX": 0x2, "BS_AUTOCHECKBOX": 0x3,
    "BS_RADIOBUTTON": 0x4, "BS_3STATE": 0x5, "BS_AUTO3STATE": 0x6, "BS_GROUPBOX": 0x7, "BS_USERBUTTON": 0x8,
    "BS_AUTORADIOBUTTON": 0x9, "BS_OWNERDRAW": 0xB, "BS_LEFTTEXT": 0x20, "BS_TEXT": 0x0, "BS_ICON": 0x40,
    "BS_BITMAP": 0x80, "BS_LEFT": 0x100, "BS_RIGHT": 0x200, "BS_CENTER": 0x300, "BS_TOP": 0x400,
    "BS_BOTTOM": 0x800, "BS_VCENTER": 0xC00, "BS_PUSHLIKE": 0x1000, "BS_MULTILINE": 0x2000,
    "BS_NOTIFY": 0x4000, "BS_FLAT": 0x8000,
    "ES_LEFT": 0x0, "ES_CENTER": 0x1, "ES_RIGHT": 0x2, "ES_MULTILINE": 0x4, "ES_UPPERCASE": 0x8,
    "ES_LOWERCASE": 0x10, "ES_PASSWORD": 0x20, "ES_AUTOVSCROLL": 0x40, "ES_AUTOHSCROLL": 0x80,
    "ES_NOHIDESEL": 0x100, "ES_OEMCONVERT": 0x400, "ES_READONLY": 0x800, "ES_WANTRETURN": 0x1000,
    "ES_NUMBER": 0x2000,
    "SS_LEFT": 0x0, "SS_CENTER": 0x1, "SS_RIGHT": 0x2, "SS_ICON": 0x3, "SS_BLACKRECT": 0x4,
    "SS_GRAYRECT": 0x5, "SS_WHITERECT": 0x6, "SS_BLACKFRAME": 0x7, "SS_GRAYFRAME": 0x8, "SS_WHITEFRAME": 0x9,
    "SS_USERITEM": 0xA, "SS_SIMPLE": 0xB, "SS_LEFTNOWORDWRAP": 0xC, "SS_OWNERDRAW": 0xD, "SS_BITMAP": 0xE,
    "SS_ENHMETAFILE": 0xF, "SS_ETCHEDHORZ": 0x10, "SS_ETCHEDVERT": 0x11, "SS_ETCHEDFRAME": 0x12,
    "SS_NOPREFIX": 0x80, "SS_NOTIFY": 0x100, "SS_CENTERIMAGE": 0x200, "SS_RIGHTJUST": 0x400,
    "SS_SUNKEN": 0x1000,
    "LBS_NOTIFY": 0x1, "LBS_SORT": 0x2, "LBS_NOREDRAW": 0x4, "LBS_MULTIPLESEL": 0x8,
    "LBS_OWNERDRAWFIXED": 0x10, "LBS_OWNERDRAWVARIABLE": 0x20, "LBS_HASSTRINGS": 0x40,
    "LBS_USETABSTOPS": 0x80, "LBS_NOINTEGRALHEIGHT": 0x100, "LBS_MULTICOLUMN": 0x200,
    "LBS_WANTKEYBOARDINPUT": 0x400, "LBS_EXTENDEDSEL": 0x800, "LBS_DISABLENOSCROLL": 0x1000,
    "LBS_NODATA": 0x2000, "LBS_NOSEL": 0x4000, "LBS_STANDARD": 0x00A00003,
    "CBS_SIMPLE": 0x1, "CBS_DROPDOWN": 0x2, "CBS_DROPDOWNLIST": 0x3, "CBS_OWNERDRAWFIXED": 0x10,
    "CBS_OWNERDRAWVARIABLE": 0x20, "CBS_AUTOHSCROLL": 0x40, "CBS_OEMCONVERT": 0x80, "CBS_SORT": 0x100,
    "CBS_HASSTRINGS": 0x200, "CBS_NOINTEGRALHEIGHT": 0x400, "CBS_DISABLENOSCROLL": 0x800,
    "CBS_UPPERCASE": 0x2000, "CBS_LOWERCASE": 0x4000,
    "SBS_HORZ": 0x0, "SBS_VERT": 0x1,
}

# Names the resource compiler knows without a header.
PREDEFINED = {"VS_VERSION_INFO": 1, "IDOK": 1, "IDCANCEL": 2, "IDABORT": 3, "IDRETRY": 4, "IDIGNORE": 5,
              "IDYES": 6, "IDNO": 7, "IDC_STATIC": -1}

VIRTUAL_KEYS = {
    "VK_CANCEL": 0x03, "VK_BACK": 0x08, "VK_TAB": 0x09, "VK_CLEAR": 0x0C, "VK_RETURN": 0x0D,
    "VK_SHIFT": 0x10, "VK_CONTROL": 0x11, "VK_MENU": 0x12, "VK_PAUSE": 0x13, "VK_ESCAPE": 0x1B,
    "VK_SPACE": 0x20, "VK_PRIOR": 0x21, "VK_NEXT": 0x22, "VK_END": 0x23, "VK_HOME": 0x24, "VK_LEFT": 0x25,
    "VK_UP": 0x26, "VK_RIGHT": 0x27, "VK_DOWN": 0x28, "VK_SNAPSHOT": 0x2C, "VK_INSERT": 0x2D,
    "VK_DELETE": 0x2E, "VK_HELP": 0x2F, "VK_APPS": 0x5D, "VK_MULTIPLY": 0x6A, "VK_ADD": 0x6B,
    "VK_SEPARATOR": 0x6C, "VK_SUBTRACT": 0x6D, "VK_DECIMAL": 0x6E, "VK_DIVIDE": 0x6F,
}
VIRTUAL_KEYS.update({f"VK_NUMPAD{n}": 0x60 + n for n in range(10)})
VIRTUAL_KEYS.update({f"VK_F{n}": 0x6F + n for n in range(1, 25)})

# Shorthand dialog items: class, implied style, whether a text comes first.
CHILD_VISIBLE = 0x50000000
SHORTHAND_ITEMS = {
    "LTEXT": ("STATIC", 0x00020000, True),
    "RTEXT": ("STATIC", 0x00020002, True),
    "CTEXT": ("STATIC", 0x00020001, True),
    "PUSHBUTTON": ("BUTTON", 0x00010000, True),
    "DEFPUSHBUTTON": ("BUTTON", 0x00010001, True),
    "GROUPBOX": ("BUTTON", 0x7, True),
    "CHECKBOX": ("BUTTON", 0x00010002, True),
    "AUTOCHECKBOX": ("BUTTON", 0x00010003, True),
    "RADIOBUTTON": ("BUTTON", 0x4, True),
    "AUTORADIOBUTTON": ("BUTTON", 0x9, True),
    "EDITTEXT": ("EDIT", 0x00810000, False),
    "LISTBOX": ("LISTBOX", 0x00800001, False),
    "COMBOBOX": ("COMBOBOX", 0x0, False),
    "SCROLLBAR": ("SCROLLBAR", 0x0, False),
}
# Predefined window classes travel as ordinals, as the Windows resource compiler writes them.
CLASS_ORDINALS = {"BUTTON": 0x80, "EDIT": 0x81, "STATIC": 0x82, "LISTBOX": 0x83, "SCROLLBAR": 0x84,
                  "COMBOBOX": 0x85}
MENU_OPTIONS = {"GRAYED": 0x1, "INACTIVE": 0x2, "CHECKED": 0x8, "MENUBARBREAK": 0x20, "MENUBREAK": 0x40,
                "HELP": 0x4000}
ACCEL_OPTIONS = {"VIRTKEY": 0x1, "ASCII": 0x0, "NOINVERT": 0x2, "SHIFT": 0x4, "CONTROL": 0x8, "ALT": 0x10}
MF_POPUP, MF_END = 0x10, 0x80
DS_SETFONT = 0x40
DEFAULT_DIALOG_STYLE = 0x80880000  # WS_POPUP | WS_BORDER | WS_SYSMENU
WS_CAPTION = 0x00C00000
CLSID_PATTERN = re.compile(r"^\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\}$")
ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "\\": "\\", '"': '"', "0": "\0"}

TOKEN = re.compile(r"""
    (?P<space>[ \t\r]+) | (?P<comment>//[^\n]*) | (?P<block>/\*.*?\*/) | (?P<newline>\n)
  | (?P<string>L?"(?:[^"\\\n]|\\.|"")*") | (?P<number>(?:0[xX][0-9A-Fa-f]+|\d+)[LlUu]*)
  | (?P<name>[A-Za-z_][A-Za-z0-9_]*) | (?P<punct>[,|()+\-~{}])
""", re.VERBOSE | re.DOTALL)


class Token:
    def __init__(self, kind, text, where):
        self.kind, self.text, self.where = kind, text, where


def read_text(path, where):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except FileNotFoundError:
        raise CompileError(where, f"cannot find file \"{path}\"")
    except (OSError, UnicodeDecodeError) as error:
        raise CompileError(where, f"cannot read \"{path}\": {error}")


def unquote(token):
    body = token.text[2:-1] if token.text.startswith("L") else token.text[1:-1]
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c == '"':
            i += 2
            out.append('"')
            continue
        if c != "\\":
            out.append(c)
            i += 1
            continue
        nxt = body[i + 1]
        if nxt not in ESCAPES:
            raise CompileError(token.where, f"unknown escape \\{nxt} in a string")
        out.append(ESCAPES[nxt])
        i += 2
    return "".join(out)


def utf16(text, terminate=True):
    return text.encode("utf-16-le") + (b"\0\0" if terminate else b"")


def pad4(data):
    return data + b"\0" * (-len(data) % 4)


def tokenize(line, where):
    tokens = []
    position = 0
    while position < len(line):
        match = TOKEN.match(line, position)
        if not match:
            raise CompileError(where, f"unexpected character '{line[position]}'")
        position = match.end()
        if match.lastgroup not in ("space", "comment", "block", "newline"):
            tokens.append(Token(match.lastgroup, match.group(), where))
    return tokens


class Source:
    """Tokens of one file with preprocessor lines taken out; #define and #include update the defines."""

    def __init__(self, path, defines, depends, header=False, where=None):
        self.path = path
        depends.add(os.path.abspath(path))
        self.tokens = []
        text = read_text(path, where or (path, 0))
        # Block comments may span lines; keep the line count.
        text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group().count("\n"), text, flags=re.DOTALL)
        for number, line in enumerate(text.split("\n"), 1):
            stripped = line.strip()
            if stripped.startswith("#"):
                self.directive(stripped, (path, number), defines, depends, header)
            elif not header:
                self.tokens += tokenize(line, (path, number))
            elif stripped and not stripped.startswith("//"):
                raise CompileError((path, number), "only preprocessor lines may appear in an included header")
        self.tokens.append(Token("end", "", (path, len(text.split("\n")))))

    def directive(self, line, where, defines, depends, header):
        parts = line[1:].split(None, 2)
        keyword = parts[0] if parts else ""
        if keyword == "include":
            if len(parts) < 2 or not re.fullmatch(r'"[^"]+"', parts[1]):
                raise CompileError(where, "#include needs a file name in double quotes")
            included = os.path.join(os.path.dirname(self.path), parts[1][1:-1])
            Source(included, defines, depends, header=True, where=where)
            return
        if keyword == "define":
            if len(parts) < 2 or not re.fullmatch(r"[A-Za-z_]\w*", parts[1]):
                raise CompileError(where, "#define needs a name")
            if len(parts) == 2:
                return  # a guard or a flag: names nothing
            tokens = tokenize(re.sub(r"//.*$", "", parts[2]), where) + [Token("end", "", where)]
            parser = Parser(tokens, defines, os.path.dirname(where[0]), depends)
            previous = defines.get(parts[1])
            value = parser.expression()
            parser.expect_kind("end", "the end of the #define")
            if previous is not None and previous != value:
                raise CompileError(where, f"{parts[1]} redefined with a different value")
            defines[parts[1]] = value
            return
        if header:
            return  # include guards, pragmas
        raise CompileError(where, f"unsupported directive #{keyword}")


class Parser:
    def __init__(self, tokens, defines, folder, depends):
        self.tokens, self.defines, self.folder, self.depends = tokens, defines, folder, depends
        self.index = 0

    # --- token helpers
    def peek(self):
        return self.tokens[self.index]

    def next(self):
        token = self.tokens[self.index]
        if token.kind != "end":
            self.index += 1
        return token

    def at(self, text):
        token = self.peek()
        return token.kind in ("name", "punct") and token.text.upper() == text

    def accept(self, text):
        if self.at(text):
            return self.next()
        return None

    def expect(self, text):
        if not self.at(text):
            raise CompileError(self.peek().where, f"expected {text}, found {self.describe(self.peek())}")
        return self.next()

    def expect_kind(self, kind, what):
        token = self.peek()
        if token.kind != kind:
            raise CompileError(token.where, f"expected {what}, found {self.describe(token)}")
        return self.next()

    @staticmethod
    def describe(token):
        return "the end of the file" if token.kind == "end" else f"'{token.text}'"

    def comma(self):
        self.accept(",")

    def begin(self):
        if not (self.accept("BEGIN") or self.accept("{")):
            raise CompileError(self.peek().where, f"expected BEGIN, found {self.describe(self.peek())}")

    def at_end(self):
        return self.at("END") or self.at("}")

    def end(self):
        if not (self.accept("END") or self.accept("}")):
            raise CompileError(self.peek().where, f"expected END, found {self.describe(self.peek())}")

    def string(self, what="a string in double quotes"):
        return unquote(self.expect_kind("string", what))

    # --- numbers
    def primary(self):
        token = self.next()
        if token.kind == "number":
            return int(token.text.rstrip("LlUu"), 0)
        if token.kind == "name":
            if token.text in self.defines:
                return self.defines[token.text]
            if token.text in WS:
                return WS[token.text]
            if token.text in PREDEFINED:
                return PREDEFINED[token.text]
            raise CompileError(token.where, f"undefined name {token.text}")
        if token.text == "(":
            value = self.expression()
            self.expect(")")
            return value
        if token.text in ("-", "~"):
            value = self.primary()
            return -value if token.text == "-" else ~value
        raise CompileError(token.where, f"expected a number, found {self.describe(token)}")

    def expression(self):
        value = self.primary()
        while self.peek().kind == "punct" and self.peek().text in ("|", "+", "-"):
            op = self.next().text
            operand = self.primary()
            value = value | operand if op == "|" else value + operand if op == "+" else value - operand
        return value

    def style_expression(self, implied):
        # "NOT X" clears a bit of the implied style, as in .rc files.
        value = implied
        while True:
            if self.accept("NOT"):
                value &= ~self.primary()
            else:
                value |= self.primary()
            if not (self.accept("|") or self.accept("+")):
                return value & 0xFFFFFFFF

    def word(self, what, signed=False):
        token = self.peek()
        value = self.expression()
        low, high = (-32768, 32767) if signed else (0, 0xFFFF)
        if not low <= value <= high:
            raise CompileError(token.where, f"{what} {value} does not fit in 16 bits")
        return value

    def dword(self, what):
        token = self.peek()
        value = self.expression()
        if not -0x80000000 <= value <= 0xFFFFFFFF:
            raise CompileError(token.where, f"{what} {value} does not fit in 32 bits")
        return value & 0xFFFFFFFF

    def optional_dword(self, what):
        return self.dword(what) if self.accept(",") else 0

    def rectangle(self):
        values = [self.word("x", True)]
        for what in ("y", "width", "height"):
            self.expect(",")
            values.append(self.word(what, True))
        return values

    def resource_name(self):
        """A resource is named by a number, a defined name or a text in quotes (kept upper case, as Windows)."""
        token = self.peek()
        if token.kind == "string":
            self.next()
            name = unquote(token).upper()
            if not name:
                raise CompileError(token.where, "a resource name cannot be empty")
            return name
        value = self.expression()
        if not 1 <= value <= 0xFFFF:
            raise CompileError(token.where, f"resource id {value} is outside 1..65535")
        return value

    def file_bytes(self):
        token = self.expect_kind("string", "a file name in double quotes")
        path = os.path.join(self.folder, unquote(token))
        self.depends.add(os.path.abspath(path))
        try:
            with open(path, "rb") as f:
                return f.read(), token
        except OSError:
            raise CompileError(token.where, f"cannot read file \"{unquote(token)}\"")


class Compiler:
    def __init__(self):
        self.defines = {}
        self.depends = set()
        self.resources = {}  # (type, name) -> (bytes, where)
        self.strings = {}  # id -> (text, where)

    def add(self, rtype, name, data, where):
        key = (rtype, name)
        if key in self.resources:
            first = self.resources[key][1]
            raise CompileError(where, f"resource {name} of this type is already defined at {first[0]}:{first[1]}")
        self.resources[key] = (data, where)

    def compile_file(self, path):
        source = Source(path, self.defines, self.depends)
        parser = Parser(source.tokens, self.defines, os.path.dirname(path), self.depends)
        while parser.peek().kind != "end":
            self.statement(parser)

    def statement(self, p):
        if p.accept("STRINGTABLE"):
            return self.string_table(p)
        where = p.peek().where
        name = p.resource_name()
        keyword = p.expect_kind("name", "a resource type").text.upper()
        handlers = {"DIALOG": self.dialog, "DIALOGEX": self.dialog, "MENU": self.menu,
                    "ACCELERATORS": self.accelerators, "BITMAP": self.bitmap, "ICON": self.icon,
                    "RCDATA": self.rcdata, "VERSIONINFO": self.version}
        handler = handlers.get(keyword)
        if handler is None:
            raise CompileError(where, f"unknown resource type {keyword}")
        handler(p, name, where)

    # --- string tables
    def string_table(self, p):
        p.begin()
        while not p.at_end():
            where = p.peek().where
            ident = p.word("string id")
            p.comma()
            text = p.string()
            # The libraries of one program may each carry a text they share, word for word.
            if ident in self.strings and self.strings[ident][0] != text:
                first = self.strings[ident][1]
                raise CompileError(where, f"string {ident} is already defined at {first[0]}:{first[1]}")
            if len(text.encode("utf-16-le")) // 2 > 0xFFFF:
                raise CompileError(where, f"string {ident} is too long")
            self.strings[ident] = (text, where)
        p.end()

    def string_blocks(self):
        blocks = {}
        for ident, (text, where) in self.strings.items():
            blocks.setdefault(ident // 16 + 1, [""] * 16)[ident % 16] = text
        for block, texts in blocks.items():
            data = b"".join(struct.pack("<H", len(t.encode("utf-16-le")) // 2) + utf16(t, False) for t in texts)
            self.add(RT_STRING, block, data, ("<strings>", 0))

    # --- dialogs
    def dialog(self, p, name, where):
        x, y, cx, cy = p.rectangle()
        help_id = p.optional_dword("help id")
        style, exstyle, caption, font, menu, wclass = None, 0, "", None, None, None
        while not (p.at("BEGIN") or p.at("{")):
            token = p.expect_kind("name", "BEGIN")
            option = token.text.upper()
            if option == "STYLE":
                style = p.style_expression(0)
            elif option == "EXSTYLE":
                exstyle = p.dword("extended style")
            elif option == "CAPTION":
                caption = p.string()
            elif option == "FONT":
                font = self.font(p)
            elif option == "MENU":
                menu = p.resource_name()
            elif option == "CLASS":
                wclass = p.string()
            else:
                raise CompileError(token.where, f"unknown dialog option {token.text}")
        if style is None:
            style = DEFAULT_DIALOG_STYLE
        if caption:
            style |= WS_CAPTION
        if font:
            style |= DS_SETFONT
        items = []
        p.begin()
        while not p.at_end():
            items.append(self.dialog_item(p))
        p.end()
        data = struct.pack("<HHIIIHhhhh", 1, 0xFFFF, help_id, exstyle, style, len(items), x, y, cx, cy)
        data += self.name_or_ordinal(menu) + self.name_or_ordinal(wclass) + utf16(caption)
        if font:
            size, weight, italic, charset, face = font
            data += struct.pack("<HHBB", size, weight, italic, charset) + utf16(face)
        for item in items:
            data = pad4(data) + item
        self.add(RT_DIALOG, name, data, where)

    def font(self, p):
        where = p.peek().where
        size = p.word("font size")
        p.comma()
        face = p.string("a font name in double quotes")
        extra = []
        while p.accept(","):
            extra.append(p.word("font option"))
        if len(extra) > 3:
            raise CompileError(where, "FONT takes at most size, name, weight, italic and charset")
        weight, italic, charset = (extra + [0, 0, 1][len(extra):])[:3]
        if italic > 255 or charset > 255:
            raise CompileError(where, "italic and charset are bytes")
        return size, weight, italic, charset, face

    @staticmethod
    def name_or_ordinal(value):
        if value is None or value == "":
            return b"\0\0"
        if isinstance(value, int):
            return struct.pack("<HH", 0xFFFF, value)
        return utf16(value)

    def dialog_item(self, p):
        token = p.expect_kind("name", "a control statement or END")
        keyword = token.text.upper()
        if keyword == "CONTROL":
            text = self.item_text(p)
            p.comma()
            ident = p.dword("control id")
            p.comma()
            wclass = self.control_class(p)
            p.comma()
            style = p.style_expression(CHILD_VISIBLE)
            p.comma()
        elif keyword in SHORTHAND_ITEMS:
            wclass, implied, has_text = SHORTHAND_ITEMS[keyword]
            text = ""
            if has_text:
                text = self.item_text(p)
                p.comma()
            ident = p.dword("control id")
            p.comma()
            style = None
            wclass = CLASS_ORDINALS[wclass]
        else:
            raise CompileError(token.where, f"unknown control statement {token.text}")
        x, y, cx, cy = p.rectangle()
        if style is None:
            style = p.style_expression(CHILD_VISIBLE | implied) if p.accept(",") else CHILD_VISIBLE | implied
        exstyle = p.optional_dword("extended style")
        help_id = p.optional_dword("help id")
        extra = self.creation_data(p) if p.at("BEGIN") or p.at("{") else b""
        data = struct.pack("<IIIhhhhI", help_id, exstyle, style, x, y, cx, cy, ident)
        data += self.name_or_ordinal(wclass) + self.name_or_ordinal(text)
        return data + struct.pack("<H", len(extra)) + extra

    def item_text(self, p):
        if p.peek().kind == "string":
            return p.string()
        return p.word("text ordinal")

    def control_class(self, p):
        token = p.expect_kind("string", "a window class name in double quotes")
        wclass = unquote(token)
        if not wclass:
            raise CompileError(token.where, "a window class name cannot be empty")
        if wclass.startswith("{") and not CLSID_PATTERN.match(wclass):
            raise CompileError(token.where, f"malformed class id {wclass}")
        return CLASS_ORDINALS.get(wclass.upper(), wclass)

    def creation_data(self, p):
        """Data handed to the control at creation: texts as NUL-terminated UTF-16, numbers as WORDs (L: DWORDs)."""
        where = p.peek().where
        p.begin()
        data = b""
        while not p.at_end():
            data += self.data_element(p)
            p.comma()
        p.end()
        if len(data) > 0xFFFF:
            raise CompileError(where, "creation data longer than 65535 bytes")
        return data

    def data_element(self, p):
        token = p.peek()
        if token.kind == "string":
            return utf16(p.string())
        wide = token.kind == "number" and token.text.upper().endswith("L")
        value = p.expression()
        if wide:
            if not -0x80000000 <= value <= 0xFFFFFFFF:
                raise CompileError(token.where, f"{value} does not fit in 32 bits")
            return struct.pack("<I", value & 0xFFFFFFFF)
        if not -0x8000 <= value <= 0xFFFF:
            raise CompileError(token.where, f"{value} does not fit in 16 bits (write it with an L suffix)")
        return struct.pack("<H", value & 0xFFFF)

    # --- menus
    def menu(self, p, name, where):
        self.add(RT_MENU, name, struct.pack("<HH", 0, 0) + self.menu_items(p), where)

    def menu_items(self, p):
        p.begin()
        items = []
        while not p.at_end():
            token = p.expect_kind("name", "MENUITEM, POPUP or END")
            keyword = token.text.upper()
            if keyword == "POPUP":
                text = p.string()
                flags = self.menu_options(p)
                items.append((flags | MF_POPUP, None, text, self.menu_items(p)))
            elif keyword == "MENUITEM" and p.accept("SEPARATOR"):
                items.append((0, 0, "", b""))
            elif keyword == "MENUITEM":
                text = p.string()
                p.comma()
                ident = p.word("command id")
                items.append((self.menu_options(p), ident, text, b""))
            else:
                raise CompileError(token.where, f"unknown menu statement {token.text}")
        end = p.peek().where
        p.end()
        if not items:
            raise CompileError(end, "a menu or pop-up needs at least one item")
        data = b""
        for index, (flags, ident, text, children) in enumerate(items):
            if index == len(items) - 1:
                flags |= MF_END
            data += struct.pack("<H", flags)
            if ident is not None:
                data += struct.pack("<H", ident)
            data += utf16(text) + children
        return data

    def menu_options(self, p):
        flags = 0
        while p.accept(","):
            token = p.expect_kind("name", "a menu option")
            option = MENU_OPTIONS.get(token.text.upper())
            if option is None:
                raise CompileError(token.where, f"unknown menu option {token.text}")
            flags |= option
        return flags

    # --- accelerators
    def accelerators(self, p, name, where):
        p.begin()
        entries = []
        while not p.at_end():
            entries.append(self.accelerator(p))
        end = p.peek().where
        p.end()
        if not entries:
            raise CompileError(end, "an accelerator table needs at least one entry")
        data = b""
        for index, (flags, key, ident) in enumerate(entries):
            last = 0x80 if index == len(entries) - 1 else 0
            data += struct.pack("<HHHH", flags | last, key, ident, 0)
        self.add(RT_ACCELERATOR, name, data, where)

    def accelerator(self, p):
        token = p.peek()
        if token.kind == "string":
            key = self.accelerator_character(p)
        elif token.kind == "name" and token.text in VIRTUAL_KEYS:
            p.next()
            key = VIRTUAL_KEYS[token.text]
        else:
            key = p.word("key code")
        p.comma()
        ident = p.word("command id")
        flags = 0
        while p.accept(","):
            option_token = p.expect_kind("name", "an accelerator option")
            option = ACCEL_OPTIONS.get(option_token.text.upper())
            if option is None:
                raise CompileError(option_token.where, f"unknown accelerator option {option_token.text}")
            flags |= option
        if flags & 0x1 and token.kind == "string" and "a" <= chr(key) <= "z":
            key = ord(chr(key).upper())  # a virtual key names the key, not the character
        if not flags & 0x1 and flags & (0x4 | 0x8 | 0x10):
            raise CompileError(token.where, "SHIFT, CONTROL and ALT need VIRTKEY")
        return flags, key, ident

    def accelerator_character(self, p):
        token = p.peek()
        text = p.string()
        if len(text) == 2 and text[0] == "^" and text[1].isalpha():
            return ord(text[1].upper()) - ord("A") + 1
        if len(text) != 1:
            raise CompileError(token.where, "an accelerator key is one character or ^ and a letter")
        return ord(text)

    # --- pictures
    def bitmap(self, p, name, where):
        data, token = p.file_bytes()
        if data.startswith(b"BM") and len(data) > 14:
            data = data[14:]  # kept as a packed DIB, without the file header
        elif not data.startswith(b"\x89PNG\r\n\x1a\n"):
            raise CompileError(token.where, "a bitmap must be a BMP or PNG file")
        self.add(RT_BITMAP, name, data, where)

    def icon(self, p, name, where):
        data, token = p.file_bytes()
        if not (data.startswith(b"\0\0\1\0") or data.startswith(b"\x89PNG\r\n\x1a\n")):
            raise CompileError(token.where, "an icon must be an ICO or PNG file")
        self.add(RT_GROUP_ICON, name, data, where)

    def rcdata(self, p, name, where):
        data, _ = p.file_bytes()
        self.add(RT_RCDATA, name, data, where)

    # --- version information
    def version(self, p, name, where):
        fixed = {"FILEVERSION": (0, 0), "PRODUCTVERSION": (0, 0), "FILEFLAGSMASK": 0, "FILEFLAGS": 0,
                 "FILEOS": 0, "FILETYPE": 0, "FILESUBTYPE": 0}
        while not (p.at("BEGIN") or p.at("{")):
            token = p.expect_kind("name", "BEGIN")
            option = token.text.upper()
            if option not in fixed:
                raise CompileError(token.where, f"unknown version option {token.text}")
            if option in ("FILEVERSION", "PRODUCTVERSION"):
                fixed[option] = self.four_part_version(p)
            else:
                fixed[option] = p.dword(option)
        value = struct.pack("<13I", 0xFEEF04BD, 0x00010000, *fixed["FILEVERSION"], *fixed["PRODUCTVERSION"],
                            fixed["FILEFLAGSMASK"], fixed["FILEFLAGS"], fixed["FILEOS"], fixed["FILETYPE"],
                            fixed["FILESUBTYPE"], 0, 0)
        self.version_where = where
        children = self.version_children(p)
        self.add(RT_VERSION, name, self.version_node("VS_VERSION_INFO", value, 52, 0, children), where)

    def four_part_version(self, p):
        where = p.peek().where
        parts = [p.word("version part")]
        while p.accept(","):
            parts.append(p.word("version part"))
        if len(parts) > 4:
            raise CompileError(where, "a version has at most four parts")
        parts += [0] * (4 - len(parts))
        return (parts[0] << 16 | parts[1], parts[2] << 16 | parts[3])

    def version_node(self, key, value, value_length, value_type, children):
        # Each node: length, value length, type, key, value, children; every part starts on 4 bytes.
        node = pad4(struct.pack("<HHH", 0, value_length, value_type) + utf16(key)) + value
        if children:
            node = pad4(node) + b"".join(pad4(child) for child in children)
        if len(node) > 0xFFFF:
            raise CompileError(self.version_where, f"version block \"{key}\" is longer than 65535 bytes")
        return struct.pack("<H", len(node)) + node[2:]

    def version_children(self, p):
        p.begin()
        children = []
        while not p.at_end():
            token = p.expect_kind("name", "BLOCK, VALUE or END")
            keyword = token.text.upper()
            if keyword == "BLOCK":
                key = p.string()
                children.append(self.version_node(key, b"", 0, 1, self.version_children(p)))
            elif keyword == "VALUE":
                children.append(self.version_value(p))
            else:
                raise CompileError(token.where, f"unknown version statement {token.text}")
        p.end()
        return children

    def version_value(self, p):
        key = p.string()
        p.comma()
        if p.peek().kind == "string":
            text = p.string()
            while p.accept(","):
                text += p.string()
            # A text's length counts characters with the terminating NUL, as GetFileVersionInfo gives it.
            return self.version_node(key, utf16(text), len(text.encode("utf-16-le")) // 2 + 1, 1, [])
        data = self.data_element(p)
        while p.accept(","):
            data += self.data_element(p)
        return self.version_node(key, data, len(data), 0, [])

    def finish(self):
        self.string_blocks()


def type_order(key):
    rtype, name = key
    return (rtype, 0 if isinstance(name, int) else 1, name if isinstance(name, int) else 0,
            name if isinstance(name, str) else "")


def cpp_string(text):
    return "u\"" + "".join(c if c.isalnum() or c in " _-." else f"\\x{ord(c):04x}\"u\"" for c in text) + "\""


def generate(compiler, kind, module_name):
    lines = ["// Generated by rsrcgen.py from the module's resource files. Do not edit.",
             "#include \"platform/resources/ResourceRegistration.h\"", "", "namespace {", ""]
    entries = []
    for index, key in enumerate(sorted(compiler.resources, key=type_order)):
        data = compiler.resources[key][0]
        padded = data + b"\0" * (len(data) % 2)
        words = struct.unpack(f"<{len(padded) // 2}H", padded)
        lines.append(f"alignas(8) const char16_t kData{index}[] = {{")
        for start in range(0, len(words), 12):
            lines.append("    " + ", ".join(f"0x{w:04x}" for w in words[start:start + 12]) + ",")
        if not words:
            lines.append("    0,")
        lines.append("};")
        rtype, name = key
        ident, text = (name, "nullptr") if isinstance(name, int) else (0, cpp_string(name))
        entries.append(f"    {{{rtype}, {ident}, {text}, kData{index}, {len(data)}}},")
    lines += ["", "const ResourceEntry kEntries[] = {"] + (entries or ["    {0, 0, nullptr, nullptr, 0},"]) + ["};", ""]
    count = len(entries)
    module_kind = "ResourceModuleKind::Program" if kind == "program" else "ResourceModuleKind::Library"
    lines += [f"const ResourceRegistration kRegistration({module_kind}, \"{module_name}\", "
              f"std::span<const ResourceEntry>(kEntries, {count}));", "", "} // namespace", ""]
    return "\n".join(lines)


def write_atomically(path, text):
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".rsrcgen-")
    try:
        with os.fdopen(handle, "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def module_name(text):
    if not re.fullmatch(r"[A-Za-z0-9_.+-]+", text):
        raise argparse.ArgumentTypeError(f"invalid module name {text!r}")
    return text


def main(argv):
    parser = argparse.ArgumentParser(description="Compile resource files into a C++ source.")
    parser.add_argument("--output", required=True)
    parser.add_argument("--kind", choices=("program", "library"), required=True)
    parser.add_argument("--name", required=True, type=module_name)
    parser.add_argument("--depfile")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args(argv)
    compiler = Compiler()
    try:
        for path in args.files:
            compiler.compile_file(path)
        compiler.finish()
    except CompileError as error:
        print(error, file=sys.stderr)
        return 1
    write_atomically(args.output, generate(compiler, args.kind, args.name))
    if args.depfile:
        depends = " ".join(d.replace(" ", "\\ ") for d in sorted(compiler.depends))
        write_atomically(args.depfile, f"{args.output}: {depends}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
