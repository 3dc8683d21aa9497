#!/usr/bin/env python3
"""Rates of the analysis over random links of the independent writer, by class.

truth-rates.py [--build DIR] [--truth DIR] [--seeds 1001-1005] [--links 200] [--jobs N]
               [--scratch DIR] [--worst 30] [--json FILE] [--timeout S]

Each seed's links are written by the shared truth folder's random_links.py, as it chooses them.
Those the legacy analysis server takes (32000 samples or fewer) are written again, the same link
at a whole number of times finer sampling over the same range, past 32000 samples, so that the
signal-processing engine reads them too. Every file goes through trace-analyse of the build; its
events are matched to the link's as the truth folder's compare.py matches them, which is run
again over the same answers as a check of this matcher. Printed: per class the traces, the events
wanted, found, the rate, the found events whose read event another wanted event took too, the
false events and their rate per 50 traces; where the fibre end was read; the failures grouped
by pattern; the traces with the most failures. Exit status 1 when an analysis crashed, failed, printed an
incomplete table or was read by another route than its samples send it to, or when compare.py
counts otherwise; 77 when the truth folder is absent.
"""
import argparse
import collections
import concurrent.futures
import hashlib
import importlib.util
import inspect
import json
import math
import os
import pathlib
import random
import shutil
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
C = 299792458.0
LEGACY_SAMPLE_LIMIT = 32000
LEGACY = 'legacy analysis server'
SIGNAL_PROCESSING = 'signal-processing engine'
# The goal each class is held to.
GOAL_RATE = 0.97
GOAL_FALSE_PER_50 = 1.0

SOURCE = pathlib.Path(__file__).resolve().parents[2]


def parse_seeds(text):
    seeds = []
    for part in text.split(','):
        first, _, last = part.partition('-')
        seeds += range(int(first), int(last or first) + 1)
    if not seeds:
        raise argparse.ArgumentTypeError('no seed')
    return seeds


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--build', type=pathlib.Path, default=SOURCE / 'build' / 'release',
                        help='the build whose trace-analyse and servers are measured (default build/release)')
    parser.add_argument('--truth', type=pathlib.Path,
                        help='the shared truth folder (default DUVE_SHARED_TRUTH, else ../shared/truth beside the '
                        'source)')
    parser.add_argument('--seeds', type=parse_seeds, default=parse_seeds('1001-1005'),
                        help='seeds of random_links.py, as 1001-1005 or 1,4,9 (default 1001-1005)')
    parser.add_argument('--links', type=int, default=200, help='links per seed (default 200)')
    parser.add_argument('--jobs', type=int, default=os.cpu_count(), help='processes side by side (default: every core)')
    parser.add_argument('--scratch', type=pathlib.Path,
                        help='where the links and answers go (default BUILD/truth-rates)')
    parser.add_argument('--worst', type=int, default=30, help='traces listed with their failures (default 30)')
    parser.add_argument('--json', type=pathlib.Path, help='writes every wanted and false event with its classes here')
    parser.add_argument('--timeout', type=float, default=600.0, help='seconds one analysis may take (default 600)')
    # One finer copy, written by a process of its own so that the copies are written side by side.
    parser.add_argument('--finer-copy', nargs=2, type=pathlib.Path, metavar=('TRUTH_JSON', 'FOLDER'),
                        help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.links < 1 or args.jobs < 1:
        parser.error('--links and --jobs take a positive count')
    return args


def truth_folder(args):
    if args.truth:
        return args.truth
    if os.environ.get('DUVE_SHARED_TRUTH'):
        return pathlib.Path(os.environ['DUVE_SHARED_TRUTH'])
    return SOURCE.parent / 'shared' / 'truth'


def load_module(path):
    spec = importlib.util.spec_from_file_location(path.stem, str(path))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def digest(*paths):
    h = hashlib.sha256()
    for p in paths:
        h.update(p.read_bytes())
    return h.hexdigest()


# ---- the links -------------------------------------------------------------------------------

def is_made(folder, stamp):
    mark = folder / 'made-by.txt'
    return mark.exists() and mark.read_text() == stamp


def partial_folder(folder):
    return pathlib.Path(tempfile.mkdtemp(prefix=folder.name + '.', dir=folder.parent))


def finish_folder(partial, folder, stamp):
    (partial / 'made-by.txt').write_text(stamp)
    if folder.exists():
        shutil.rmtree(folder)
    partial.rename(folder)


def draw_links(truth, folder, count, seed):
    subprocess.run([sys.executable, str(truth / 'random_links.py'), str(folder), str(count), str(seed)],
                   check=True, stdout=subprocess.DEVNULL)


def finer_copy(truth, native_truth_path, folder):
    """The link of NATIVE_TRUTH_PATH again, sampled finer over the same range so that it holds more
    samples than the legacy server takes: the events, fibre, pulse, noise per sample and saturation
    are the link's own, the noise is drawn anew. The period is a whole number of the file's
    10 fs steps, so that the file's rounded period is the one simulated."""
    gen_sor = load_module(truth / 'gen_sor.py')
    native = json.loads(native_truth_path.read_text())
    link = native['link']
    range_m = native['range_m']
    factor = LEGACY_SAMPLE_LIMIT // native['points'] + 1
    while True:
        steps = max(1, round(link['sampling_ns'] / factor * 5e4))
        sampling_ns = steps / 5e4
        dz = C * sampling_ns * 1e-9 / (2 * link['index'])
        points = int(range_m / dz)
        if points > LEGACY_SAMPLE_LIMIT:
            break
        factor += 1
    fine = dict(link, points=points, sampling_ns=sampling_ns)
    stem = native_truth_path.name[:-len('-truth.json')]
    name = f'{stem}-finer'
    levels, dz = gen_sor.simulate(fine, random.Random(name))
    gen_sor.write_sor(folder / f'{name}.sor', fine, levels, dz)
    fine_range = points * dz
    events = [dict(position_m=e['position_m'], loss_db=e['loss_db'], reflectance_db=e.get('reflectance_db'),
                   end=bool(e.get('end'))) for e in fine['events'] if e['position_m'] < fine_range]
    if events != native['events']:
        raise RuntimeError(f'{name}: the finer range holds other events than the link drawn')
    (folder / f'{name}-truth.json').write_text(json.dumps(dict(
        metres_per_sample=dz, pulse_ns=fine['pulse_ns'], points=points, range_m=fine_range,
        range_ends_inside_fibre=native['range_ends_inside_fibre'], link=fine, events=events, finer_copy_of=stem),
        indent=1))


def write_links(args, truth, scratch, pool):
    """The folders of every seed's links, as drawn and finer; each written again only when the
    writer, the count or the finer copy changed."""
    stamp = f'{args.links} links\n{digest(truth / "gen_sor.py", truth / "random_links.py")}\n'
    copier = f'{LEGACY_SAMPLE_LIMIT}{inspect.getsource(finer_copy)}'
    finer_stamp = f'{stamp}{hashlib.sha256(copier.encode()).hexdigest()}\n'
    links = scratch / 'links'
    links.mkdir(parents=True, exist_ok=True)
    drawn = {seed: links / f'seed-{seed}-{args.links}' for seed in args.seeds}
    finer = {seed: links / f'seed-{seed}-{args.links}-finer' for seed in args.seeds}

    def draw(seed):
        partial = partial_folder(drawn[seed])
        draw_links(truth, partial, args.links, seed)
        finish_folder(partial, drawn[seed], stamp)

    list(pool.map(draw, [s for s in args.seeds if not is_made(drawn[s], stamp)]))
    stale = {s: partial_folder(finer[s]) for s in args.seeds if not is_made(finer[s], finer_stamp)}
    copies = [(native, partial) for s, partial in stale.items() for native in sorted(drawn[s].glob('*-truth.json'))
              if json.loads(native.read_text())['points'] <= LEGACY_SAMPLE_LIMIT]
    list(pool.map(lambda c: subprocess.run([sys.executable, __file__, '--truth', str(truth), '--finer-copy', str(c[0]),
                                            str(c[1])], check=True), copies))
    for s, partial in stale.items():
        finish_folder(partial, finer[s], finer_stamp)
    return [(drawn[s], 'as drawn') for s in args.seeds] + [(finer[s], 'finer copy') for s in args.seeds]


# ---- the analysis ----------------------------------------------------------------------------

def register_servers(build, registry):
    """Every server of a user's installation, registered afresh as the main job registers them."""
    if registry.exists():
        shutil.rmtree(registry)
    script = pathlib.Path(__file__).resolve().parents[2] / 'cmake' / 'register-servers.sh'
    env = dict(os.environ, DUVE_REGISTRY_DIR=str(registry))
    if subprocess.run(['bash', str(script), str(build)], env=env).returncode != 0:
        raise SystemExit(f'truth-rates: {build}: the component servers cannot be registered')


def analyse(tool, env, sor, answers, timeout):
    """trace-analyse on SOR; its output, status and errors kept in ANSWERS for compare.py's replay."""
    started = time.monotonic()
    try:
        run = subprocess.run([str(tool), str(sor)], capture_output=True, text=True, env=env, timeout=timeout)
        status, out, err = run.returncode, run.stdout, run.stderr
    except subprocess.TimeoutExpired as expired:
        status, out, err = 'timeout', '', f'no answer after {expired.timeout:.0f} s'
    answer = answers / sor.parent.name / sor.stem
    answer.parent.mkdir(parents=True, exist_ok=True)
    answer.with_suffix('.json').write_text(out)
    answer.with_suffix('.status').write_text(str(status if isinstance(status, int) else 124))
    answer.with_suffix('.err').write_text(err)
    return dict(status=status, stdout=out, stderr=err, seconds=time.monotonic() - started)


# ---- matching, as compare.py matches -------------------------------------------------------

def find_events(node):
    """The first list of dicts that carry a position and a loss, wherever the tool put it."""
    if isinstance(node, list) and node and all(isinstance(x, dict) for x in node):
        keys = {k.lower() for x in node for k in x}
        if any('position' in k for k in keys) and any('loss' in k for k in keys):
            return node
    if isinstance(node, dict):
        node = list(node.values())
    if isinstance(node, list):
        for v in node:
            r = find_events(v)
            if r is not None:
                return r
    return None


def field(event, word):
    for k, v in event.items():
        if word in k.lower() and isinstance(v, (int, float)):
            return float(v)
    return None


# How far a read event may stand from a wanted one to be told apart from nothing read, in tolerances.
NEAR = 10


def tolerance_m(truth):
    return truth['pulse_ns'] * 0.102 + 3 * truth['metres_per_sample']


def read_events(answer):
    """The read events compare.py weighs (sections left out), or None where it sees no table."""
    if answer['status'] != 0 or not answer['stdout'].strip():
        return None
    try:
        events = find_events(json.loads(answer['stdout']))
    except ValueError:
        return None
    if events is None:
        return None
    events = [e for e in events if 'section' not in str(e.get('type', e.get('Type', ''))).lower()]
    return [e for e in events if field(e, 'position') is not None]


def match(truth, read):
    """Each wanted event's outcome and the false events. A wanted event takes the nearest read
    event within the tolerance, even one an earlier wanted event took (counted as shared); an
    untaken read event past the launch's tolerance is false."""
    tol = tolerance_m(truth)
    got = [(field(e, 'position'), field(e, 'loss'), field(e, 'reflect')) for e in read or []]
    used, outcomes = set(), []
    for e in truth['events']:
        pos, refl = e['position_m'], e['reflectance_db']
        loss = None if e['end'] else e['loss_db']
        if read is None:
            outcomes.append(dict(outcome='no table', nearest=None))
            continue
        best = min((abs(g[0] - pos), i) for i, g in enumerate(got)) if got else (1e9, -1)
        nearest = read[best[1]] if best[1] >= 0 else None
        if best[0] > tol:
            outcomes.append(dict(outcome='missed', nearest=nearest, read_near=best[0] <= NEAR * tol))
            continue
        shared = best[1] in used
        used.add(best[1])
        g = got[best[1]]
        outcome = 'found'
        if loss is not None and g[1] is not None and refl is None and abs(g[1] - loss) > 0.1:
            outcome = 'loss off'
        if refl is not None and g[2] is not None and abs(g[2] - refl) > 2.0:
            outcome = 'reflectance off'
        outcomes.append(dict(outcome=outcome, nearest=nearest, shared=shared))
    false = [dict(event=read[i], wanted_near=any(abs(g[0] - e['position_m']) <= NEAR * tol for e in truth['events']))
             for i, g in enumerate(got) if i not in used and g[0] > tol]
    return outcomes, false


def write_replay_tool(scratch, answers):
    """A tool for compare.py that gives the answer trace-analyse gave for a file, as it gave it."""
    replay = scratch / 'replay-answer'
    replay.write_text('#!/bin/sh\n'
                      f'a="{answers}/$(basename "$(dirname "$1")")/$(basename "$1" .sor)"\n'
                      'cat "$a.json"; exit "$(cat "$a.status")"\n')
    replay.chmod(0o755)
    return replay


def compare_py_totals(truth, replay, folder):
    """compare.py over FOLDER: found, wanted, false; or why it counted nothing."""
    run = subprocess.run([sys.executable, str(truth / 'compare.py'), str(replay), str(folder)], capture_output=True,
                         text=True)
    words = run.stdout.strip().splitlines()[-1].split() if run.stdout.strip() else []
    try:
        return int(words[0]), int(words[2]), int(words[words.index('false') - 1])
    except (IndexError, ValueError):
        return (run.stdout + run.stderr).strip().splitlines()[-1:] or ['no output']


# ---- classes ---------------------------------------------------------------------------------

def pulse_class(ns):
    return '<= 30 ns' if ns <= 30 else '100 ns - 1 us' if ns <= 1000 else '> 1 us'


def sampling_class(m):
    return '< 0.5 m' if m < 0.5 else '0.5 - 2 m' if m <= 2 else '> 2 m'


def kind_class(e):
    if e['end']:
        if e['reflectance_db'] is None:
            return 'end, non-reflective'
        return 'end, reflective' if e['reflectance_db'] >= -35 else 'end, weak'
    if e['reflectance_db'] is not None:
        return 'reflective connector'
    return 'gainer' if e['loss_db'] < 0 else 'splice'


def pulse_m(link):
    return link['pulse_ns'] * 1e-9 * C / (2 * link['index'])


def neighbour_class(link, e):
    others = [abs(o['position_m'] - e['position_m']) for o in link['events'] if o['position_m'] != e['position_m']]
    pulses = min(others, default=math.inf) / pulse_m(link)
    return '<= 4 pulses' if pulses <= 4 else '4 - 12 pulses' if pulses <= 12 else '> 12 pulses'


def clipped_class(link, e):
    """A reflection's peak as the writer's model sets it (the level before it plus its pulse-long
    peak), against the link's saturation."""
    if e['reflectance_db'] is None:
        return 'no reflection'
    before = [x for x in link['events'] if x['position_m'] < e['position_m'] and not x.get('end')]
    fibre_loss = link['attenuation_db_km'] / 1000 * e['position_m']
    level = link['injection_db'] - fibre_loss - sum(x['loss_db'] for x in before)
    ratio = 10 ** ((e['reflectance_db'] - link['backscatter_1ns_db'] - 10 * math.log10(link['pulse_ns'])) / 10)
    return 'clipped' if level + 5 * math.log10(1 + ratio) > link['saturation_db'] else 'under saturation'


TRACE_CLASSES = ('route', 'pulse', 'sampling', 'range', 'written')
EVENT_CLASSES = ('kind', 'neighbour', 'clipped')
ORDER = {
    'route': (LEGACY, SIGNAL_PROCESSING),
    'pulse': ('<= 30 ns', '100 ns - 1 us', '> 1 us'),
    'sampling': ('< 0.5 m', '0.5 - 2 m', '> 2 m'),
    'range': ('whole', 'cut'),
    'written': ('as drawn', 'finer copy'),
    'kind': ('splice', 'gainer', 'reflective connector', 'end, reflective', 'end, weak', 'end, non-reflective'),
    'neighbour': ('<= 4 pulses', '4 - 12 pulses', '> 12 pulses'),
    'clipped': ('clipped', 'under saturation', 'no reflection'),
}


def expected_route(points):
    return SIGNAL_PROCESSING if points > LEGACY_SAMPLE_LIMIT else LEGACY


def trace_entry(answer):
    try:
        traces = json.loads(answer['stdout']).get('traces')
        return traces[0] if isinstance(traces, list) and traces and isinstance(traces[0], dict) else None
    except (ValueError, AttributeError):
        return None


def incomplete(name, truth, answer, entry):
    """Why the answer is not a whole table for the trace, or None."""
    if answer['status'] == 'timeout':
        return f'{name}: {answer["stderr"]}'
    if answer['status'] != 0:
        what = f'killed by signal {-answer["status"]}' if answer['status'] < 0 else f'exit status {answer["status"]}'
        return f'{name}: {what}: {answer["stderr"].strip()[-400:]}'
    if entry is None:
        return f'{name}: no trace in the answer'
    if 'error' in entry:
        return f'{name}: {entry["error"]}'
    if entry.get('analysed_by') != expected_route(truth['points']):
        return f'{name}: read by {entry.get("analysed_by")}, not the {expected_route(truth["points"])}'
    events = entry.get('events')
    if not isinstance(events, list):
        return f'{name}: no event list'
    for e in events:
        if not isinstance(e, dict) or not isinstance(e.get('type'), str):
            return f'{name}: an event without its type: {e}'
        keys = ('position_m', 'loss_db') if e['type'] == 'Section' else ('position_m', 'loss_db', 'reflectance_db')
        if any(k not in e for k in keys):
            return f'{name}: an event lacks its fields: {e}'
        if not isinstance(e['position_m'], (int, float)):
            return f'{name}: an event without a position: {e}'
    return None


def fibre_end(truth, read, tol, range_end):
    """Where the read fibre end stands against the link's (or against the range's end, when the
    range ends inside the fibre); where none was read, whether the analysis said the fibre goes on
    past the range (trace-analyse's range_end, which is no event)."""
    if read is None:
        return 'no table'
    ends = [field(e, 'position') for e in read if 'EndOfFiber' in (e.get('status_names') or [])]
    end = next((e['position_m'] for e in truth['events'] if e['end']), None)
    if not ends:
        goes_on = ', said to go on past the range' if range_end else ''
        return 'none read' + (', right' if end is None else '') + goes_on
    if ends[0] <= tol:
        return 'read at the launch'
    if end is None:
        return 'read at the range\'s end' if ends[0] >= 0.95 * truth['range_m'] else 'read inside the range'
    off = ends[0] - end
    return 'at the end' if abs(off) <= tol else 'early' if off < 0 else 'late'


# ---- one trace -------------------------------------------------------------------------------

def judge(sor, written, answer):
    name = sor.stem
    truth = json.loads(sor.with_name(f'{name}-truth.json').read_text())
    link = truth['link']
    entry = trace_entry(answer)
    read = read_events(answer)
    route = entry.get('analysed_by') if entry and entry.get('analysed_by') else expected_route(truth['points'])
    classes = dict(route=route, pulse=pulse_class(truth['pulse_ns']),
                   sampling=sampling_class(truth['metres_per_sample']),
                   range='cut' if truth['range_ends_inside_fibre'] else 'whole', written=written)
    outcomes, false = match(truth, read)
    wanted = []
    for e, o in zip(truth['events'], outcomes):
        wanted.append(dict(o, position_m=e['position_m'], loss_db=e['loss_db'], reflectance_db=e['reflectance_db'],
                           kind=kind_class(e), neighbour=neighbour_class(link, e), clipped=clipped_class(link, e)))
    return dict(name=name, classes=classes, metres_per_sample=truth['metres_per_sample'], points=truth['points'],
                range_m=truth['range_m'], tolerance_m=tolerance_m(truth), wanted=wanted, false=false,
                end=fibre_end(truth, read, tolerance_m(truth), (entry or {}).get('range_end')),
                incomplete=incomplete(name, truth, answer, entry), seconds=answer['seconds'])


# ---- the report ------------------------------------------------------------------------------

class Tally:
    def __init__(self):
        self.traces = self.wanted = self.found = self.shared = self.false = 0

    def row(self, label):
        rate = self.found / self.wanted if self.wanted else math.nan
        per50 = 50 * self.false / self.traces if self.traces else math.nan
        met = self.wanted and rate >= GOAL_RATE and (not self.traces or per50 <= GOAL_FALSE_PER_50)
        traces = f'{self.traces:6d}' if self.traces else '     -'
        false = f'{self.false:6d} {per50:8.2f}' if self.traces else '     -        -'
        return (f'  {label:34s}{traces} {self.wanted:6d} {self.found:6d} {100 * rate:6.1f}% {self.shared:6d} '
                f'{false}  {"met" if met else ""}')


def tallies(judged):
    """Per (class, value): traces and false events by the trace's classes, wanted events by every class."""
    rows = collections.defaultdict(Tally)
    for j in judged:
        for key in ('all',) + tuple((c, j['classes'][c]) for c in TRACE_CLASSES):
            rows[key].traces += 1
            rows[key].false += len(j['false'])
        for w in j['wanted']:
            keys = (('all',) + tuple((c, j['classes'][c]) for c in TRACE_CLASSES)
                    + tuple((c, w[c]) for c in EVENT_CLASSES))
            for key in keys:
                rows[key].wanted += 1
                rows[key].found += w['outcome'] == 'found'
                rows[key].shared += w['outcome'] == 'found' and w.get('shared', False)
    return rows


def print_table(title, judged, classes=TRACE_CLASSES + EVENT_CLASSES):
    rows = tallies(judged)
    print(f'\n{title}')
    print(f'  {"class":34s}{"traces":>6s} {"wanted":>6s} {"found":>6s} {"rate":>7s} {"shared":>6s} {"false":>6s} '
          f'{"per 50":>8s}  goal')
    print(rows['all'].row('all'))
    for c in classes:
        seen = sorted(key[1] for key in rows if key != 'all' and key[0] == c)
        values = [v for v in ORDER[c] if v in seen] + [v for v in seen if v not in ORDER[c]]
        for v in values:
            print(rows[(c, v)].row(f'{c:9s} {v}'))


def describe(e):
    if e is None:
        return 'nothing'
    loss = field(e, 'loss')
    refl = field(e, 'reflect')
    text = f'{e.get("type")} ({e.get("kind")}) at {field(e, "position"):.2f} m'
    if loss is not None:
        text += f', {loss:.3f} dB'
    if refl is not None:
        text += f', {refl:.1f} dB reflectance'
    return text


def failures(j):
    lines = []
    for w in j['wanted']:
        if w['outcome'] == 'found':
            continue
        what = f'{w["kind"]} at {w["position_m"]:.2f} m, {w["loss_db"]:.3f} dB'
        if w['reflectance_db'] is not None:
            what += f', {w["reflectance_db"]:.1f} dB reflectance'
        lines.append(f'{w["outcome"]}: {what}; read: {describe(w["nearest"])}')
    lines += [f'false: {describe(f["event"])}' for f in j['false']]
    return lines


def print_patterns(judged):
    """Failures grouped by route, range, what failed and the event's kind (a false event by the
    kind it was read as); "near": within ten tolerances."""
    events, links = collections.Counter(), collections.defaultdict(set)
    for j in judged:
        base = (j['classes']['route'], j['classes']['range'])
        for w in j['wanted']:
            if w['outcome'] != 'found':
                outcome = w['outcome']
                if outcome == 'missed':
                    outcome += ', read near' if w['read_near'] else ', nothing read near'
                key = base + (outcome, w['kind'])
                events[key] += 1
                links[key].add(j['name'])
        for f in j['false']:
            key = base + ('false, a wanted event near' if f['wanted_near'] else 'false, no wanted event near',
                          str(f['event'].get('kind')))
            events[key] += 1
            links[key].add(j['name'])
    print(f'\nFailures by pattern (route, range, failure, event kind; near: within {NEAR} tolerances): '
          'events in traces')
    for key, count in events.most_common():
        print(f'  {count:5d} in {len(links[key]):4d}  {" | ".join(key)}')


def print_saturation_flags(judged):
    """The saturated flag of the read event each reflection was matched to, against the model's
    clipping; reflections matched to no read event are left out."""
    counts = collections.Counter()
    for j in judged:
        for w in j['wanted']:
            if w['clipped'] == 'no reflection' or w['outcome'] in ('missed', 'no table'):
                continue
            flagged = 'Saturated' in (w['nearest'].get('status_names') or [])
            counts[(j['classes']['route'], w['clipped'], flagged)] += 1
    print('\nThe saturated flag against the model (route: clipped reflections flagged, unclipped ones flagged, '
          'agreement)')
    for route in ORDER['route']:
        clipped = counts[(route, 'clipped', True)] + counts[(route, 'clipped', False)]
        under = counts[(route, 'under saturation', True)] + counts[(route, 'under saturation', False)]
        agree = counts[(route, 'clipped', True)] + counts[(route, 'under saturation', False)]
        if clipped + under:
            print(f'  {route:34s} {counts[(route, "clipped", True)]:5d} of {clipped:5d}   '
                  f'{counts[(route, "under saturation", True)]:5d} of {under:5d}   {100 * agree / (clipped + under):6.1f}%')


def print_ends(judged):
    ends = collections.Counter((j['classes']['route'], j['classes']['range'], j['end']) for j in judged)
    print('\nThe fibre end as read (route, range, where): traces')
    for key in sorted(ends):
        print(f'  {ends[key]:5d}  {" | ".join(key)}')


def print_worst(judged, count):
    if count < 1:
        return
    ranked = sorted(judged, key=lambda j: (-len(failures(j)), j['name']))
    print(f'\nThe {count} traces with the most failures')
    for j in ranked[:count]:
        lines = failures(j)
        if not lines:
            break
        c = j['classes']
        print(f'  {j["name"]} ({c["route"]}, {c["pulse"]}, {j["metres_per_sample"]:.3f} m a sample, '
              f'{j["points"]} samples, {c["range"]} range of {j["range_m"]:.0f} m, '
              f'tolerance {j["tolerance_m"]:.2f} m, end {j["end"]})')
        for line in lines[:8]:
            print(f'      {line}')
        if len(lines) > 8:
            print(f'      ... {len(lines) - 8} more')


def disagreements(truth, scratch, folders, judged, answers, pool):
    """Where compare.py, over the same answers, counts otherwise than this matcher."""
    replay = write_replay_tool(scratch, answers)
    theirs = list(pool.map(lambda f: compare_py_totals(truth, replay, f[0]), folders))
    problems = []
    for (folder, _), counted in zip(folders, theirs):
        mine = [j for j in judged if j['folder'] == folder]
        ours = (sum(w['outcome'] == 'found' for j in mine for w in j['wanted']), sum(len(j['wanted']) for j in mine),
                sum(len(j['false']) for j in mine))
        if isinstance(counted, list):
            problems.append(f'{folder.name}: compare.py counted nothing: {counted[0]}')
        elif ours != counted:
            problems.append(f'{folder.name}: compare.py counts {counted[0]} of {counted[1]} found, {counted[2]} false; '
                            f'this matcher {ours[0]} of {ours[1]}, {ours[2]} false')
    return problems


def main():
    args = arguments()
    truth = truth_folder(args)
    if not all((truth / f).is_file() for f in ('gen_sor.py', 'random_links.py', 'compare.py')):
        print(f'truth-rates: skipped: no shared truth folder at {truth}')
        return SKIPPED
    if args.finer_copy:
        finer_copy(truth, *args.finer_copy)
        return 0
    build = args.build.resolve()
    tool = build / 'bin' / 'trace-analyse'
    if not tool.is_file():
        raise SystemExit(f'truth-rates: {tool}: not built')
    scratch = (args.scratch or build / 'truth-rates').resolve()
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        folders = write_links(args, truth, scratch, pool)
        written_s = time.monotonic() - started
        registry = scratch / 'registry'
        register_servers(build, registry)
        env = dict(os.environ, DUVE_REGISTRY_DIR=str(registry))
        answers = scratch / 'answers'
        if answers.exists():
            shutil.rmtree(answers)
        files = [(sor, folder, written) for folder, written in folders for sor in sorted(folder.glob('*.sor'))]
        analysed = time.monotonic()
        results = list(pool.map(lambda f: analyse(tool, env, f[0], answers, args.timeout), files))
        analysed_s = time.monotonic() - analysed
        judged = [dict(judge(sor, written, answer), folder=folder)
                  for (sor, folder, written), answer in zip(files, results)]
        differ = disagreements(truth, scratch, folders, judged, answers, pool)

    print(f'{len(args.seeds) * args.links} links (seeds {", ".join(map(str, args.seeds))}, {args.links} each), '
          f'{len(judged)} traces; written in {written_s:.0f} s, analysed in {analysed_s:.0f} s by {args.jobs} '
          'processes '
          f'side by side ({sum(r["seconds"] for r in results):.0f} s of analyses)')
    print('A wanted event is found within the pulse length and 3 samples, with its loss within 0.1 dB or its '
          'reflectance\nwithin 2 dB; "shared": found through a read event another wanted event took too.')
    print_table('Both routes', judged)
    for route in ORDER['route']:
        print_table(f'The {route} alone', [j for j in judged if j['classes']['route'] == route],
                    tuple(c for c in TRACE_CLASSES + EVENT_CLASSES if c != 'route'))
    print_saturation_flags(judged)
    print_ends(judged)
    print_patterns(judged)
    print_worst(judged, args.worst)

    broken = [j['incomplete'] for j in judged if j['incomplete']]
    print(f'\nIncomplete answers: {len(broken)}; compare.py over the same answers: {"differs" if differ else "agrees"}')
    if args.json:
        args.json.write_text(json.dumps(judged, indent=1, default=str))
    for p in broken + differ:
        print(f'truth-rates: {p}', file=sys.stderr)
    return 1 if broken or differ else 0


if __name__ == '__main__':
    sys.exit(main())
