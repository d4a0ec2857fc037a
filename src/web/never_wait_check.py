# SPDX-License-Identifier: GPL-3.0-or-later
# Fails where a function Asyncify is told never waits can still reach a waiting import.
"""Usage: never_wait_check.py MODULE.wasm WAITS NEVER_WAIT [UNINVOKED.wasm]

MODULE.wasm is the page's module with its name section; WAITS and NEVER_WAIT are the lists
given to emcc as ASYNCIFY_IMPORTS and ASYNCIFY_REMOVE, written the same way. UNINVOKED.wasm,
when given, is the same program linked with no call made through invoke_*.

Asyncify does not instrument a listed function, so if one can reach a wait it cannot unwind
through it and the page's stack is silently corrupted at run time. A direct call is an edge;
an indirect call may reach every function of the table with its signature (a call of any
other traps). emscripten's invoke_* imports call the table from the page's script: one that
names its function by a constant reaches that function, any other is an indirect call. The
functions that are in the table only for invoke_* to name (those not in UNINVOKED.wasm's
table; the rest of the page's table must be at least as long as the copy's) are reached by nothing else: the script
calls them at once and keeps no pointer.
Other imports are leaves: the page's script calls nothing of the module back, nor changes
its table. A module that calls or changes the table in any other way fails the check. A listed
function that only forwards its parameters to one call (dynCall_*) may reach a wait: it
holds nothing, so running it again on the rewind is the same as resuming it.
"""

import re
import subprocess
import sys
from collections import deque

NAME = r'\$([^\s()]+)'
# What would let a call go where the check does not look.
UNFOLLOWED = {'return_call', 'return_call_indirect', 'call_ref', 'return_call_ref', 'ref.func',
              'table.set', 'table.fill', 'table.copy', 'table.init', 'table.grow'}


def unescape(name):
    """The name as C++ spells it: binaryen writes each byte outside the text format's name
    characters as a backslash and two hex digits."""
    raw = re.sub(r'\\([0-9a-fA-F]{2})', lambda m: chr(int(m.group(1), 16)), name)
    return raw.encode('latin-1').decode('utf-8', 'replace')


def items_of(listing):
    """The items of an emcc list such as "['a','b.c']"."""
    items = [item.strip().strip('\'"') for item in listing.strip().strip('[]').split(',')]
    return [item for item in items if item]


def names_of(listing):
    """The function names of an ASYNCIFY_REMOVE list, with '.' for a space, '#' for '&' and
    '?' for a comma, as emcc reads them."""
    return [item.replace('.', ' ').replace('#', '&').replace('?', ',')
            for item in items_of(listing)]


def matcher(pattern):
    """Asyncify's wildcard: '*' stands for any text, the rest must match whole."""
    return re.compile('.*'.join(re.escape(part) for part in pattern.split('*')) + r'\Z')


def signature(text):
    """The parameter and result types of a function's header or type, without names."""
    params = [t for group in re.findall(r'\(param([^()]*)\)', text)
              for t in group.split() if not t.startswith('$')]
    results = [t for group in re.findall(r'\(result([^()]*)\)', text) for t in group.split()]
    return ' '.join(params) + ' -> ' + ' '.join(results)


def waits_of(listing):
    """The imports of an ASYNCIFY_IMPORTS list, without the module ("env.") in front."""
    return [item.split('.')[-1] for item in items_of(listing)]


def read_module(text):
    """The module's functions as records: name -> signature, calls, indirect signatures,
    whether it is an import, the instructions of its body; the table's functions by slot;
    and what the check cannot follow."""
    types, functions, table, unfollowed = {}, {}, {}, []
    current, current_name, invoking = None, None, False
    for line in text.splitlines():
        if invoking:
            # The first operand of an invoke is the table index it calls.
            invoking = False
            if m := re.match(r'\s*\(i32.const (\d+)\)$', line):
                current['invoked'].append(int(m.group(1)))
                current['indirect'].pop()
        if line.startswith(' (') and current is not None:
            current = None
        if m := re.match(r' \(type ' + NAME + r' \(func(.*)\)\)$', line):
            types[m.group(1)] = signature(m.group(2))
        elif m := re.match(r' \(import "[^"]*" "[^"]*" \(func ' + NAME + r'(.*)\)\)$', line):
            functions[m.group(1)] = {'signature': signature(m.group(2)), 'calls': [],
                                     'indirect': [], 'invoked': [], 'import': True, 'steps': []}
        elif m := re.match(r' \(func ' + NAME + r'(.*)$', line):
            header = m.group(2)
            declared = re.search(r'\(type ' + NAME + r'\)', header)
            current = {'signature': types[declared.group(1)] if declared else signature(header),
                       'calls': [], 'indirect': [], 'invoked': [], 'import': False, 'steps': []}
            functions[m.group(1)] = current
            current_name = m.group(1)
        elif m := re.match(r' \(elem \(i32.const (\d+)\)(.*)$', line):
            offset = int(m.group(1))
            table.update(enumerate(re.findall(NAME, m.group(2)), offset))
        elif line.startswith(' (elem'):
            unfollowed.append(f'a table segment without a constant place: {line.strip()}')
        elif current is not None:
            for callee in re.findall(r'\(call ' + NAME, line):
                if functions.get(callee, {}).get('import') and callee.startswith('invoke_'):
                    # invoke_X(index, arguments...) calls the table's function at index.
                    params, results = functions[callee]['signature'].split(' -> ')
                    current['indirect'].append(' '.join(params.split()[1:]) + ' -> ' + results)
                    invoking = True
                else:
                    current['calls'].append(callee)
            for sig in re.findall(r'\(call_indirect (?:\$\S+ )?\(type ' + NAME + r'\)', line):
                current['indirect'].append(types[sig])
            steps = re.findall(r'\(([a-z_.0-9]+)', line)
            unfollowed += [f'{step} in {unescape(current_name)}'
                           for step in steps if step in UNFOLLOWED]
            current['steps'] += steps
    table = {slot: name for slot, name in table.items() if name in functions}
    return functions, table, unfollowed


def forwards_only(function):
    """True for a body that is one call of local values and nothing else."""
    return (len(function['calls']) + len(function['indirect']) == 1
            and all(s in ('call', 'call_indirect', 'type', 'local.get')
                    for s in function['steps']))


def edges(functions, table, invoked_only):
    """Each function's callees, with how it reaches them."""
    by_signature = {}
    for name in set(table.values()) - invoked_only:
        by_signature.setdefault(functions[name]['signature'], []).append(name)
    graph = {}
    for name, function in functions.items():
        out = [(callee, 'calls') for callee in function['calls']]
        out += [(table[slot], f'invokes table slot {slot}') for slot in function['invoked']
                if slot in table]
        for sig in function['indirect']:
            out += [(callee, f'may call through the table ({sig})')
                    for callee in sorted(by_signature.get(sig, []))]
        graph[name] = out
    return graph


def path_to_wait(start, graph, waits):
    """The shortest chain of calls from start to a waiting import, as readable lines: each
    callee with how its caller reaches it; None when no wait can be reached."""
    came_from = {start: None}
    pending = deque([start])
    while pending:
        name = pending.popleft()
        if name in waits:
            lines = []
            while came_from[name] is not None:
                caller, how = came_from[name]
                lines.append(f'  {how}: {unescape(name)}')
                name = caller
            return [f'  {unescape(start)}'] + lines[::-1]
        for callee, how in graph.get(name, []):
            if callee not in came_from:
                came_from[callee] = (name, how)
                pending.append(callee)
    return None


def check(text, waits, never_wait, uninvoked_text=None):
    """The problems found: a list of readable lines, empty when all is well."""
    functions, table, unfollowed = read_module(text)
    problems = [f'the check cannot follow {what}' for what in unfollowed]
    invoked_only = set()
    if uninvoked_text is not None:
        kept = read_module(uninvoked_text)[1]
        invoked = {table[slot] for f in functions.values() for slot in f['invoked']
                   if slot in table}
        invoked_only = invoked - set(kept.values())
        # Told by name, so the rest of the table must hold the copy's, slot for slot (folded
        # functions keep either name). It may hold more: what only main's handlers keep a
        # pointer to (abort, as std::terminate's handler) stays a target of the calls through it.
        rest = [name for name in table.values() if name not in invoked_only]
        if len(rest) < len(kept):
            problems.append(f'besides what only invoke_* calls, the table has {len(rest)} '
                            f'entries and the copy without invoke {len(kept)}: it must hold '
                            'at least the copy\'s')
            invoked_only = set()
    graph = edges(functions, table, invoked_only)
    wait_names = {name for name, f in functions.items() if f['import'] and name in waits}
    for wait in waits:
        if wait not in wait_names:
            problems.append(f'the waiting import {wait} is not in the module')
    readable = {name: unescape(name) for name in functions if not functions[name]['import']}
    for pattern in never_wait:
        match = matcher(pattern)
        listed = [name for name, text_name in readable.items() if match.match(text_name)]
        if not listed:
            problems.append(f"NEVER_WAIT '{pattern}' matches no function of the module")
        for name in listed:
            if forwards_only(functions[name]):
                continue
            chain = path_to_wait(name, graph, wait_names)
            if chain:
                problems.append(f"NEVER_WAIT '{pattern}' holds {unescape(name)}, which can "
                                'reach a wait:')
                problems += chain
    return problems


def main(argv):
    if len(argv) not in (4, 5):
        print(__doc__, file=sys.stderr)
        return 2
    texts = [subprocess.run(['wasm-dis', module], check=True, capture_output=True,
                            text=True).stdout for module in [argv[1]] + argv[4:]]
    problems = check(texts[0], waits_of(argv[2]), names_of(argv[3]), *texts[1:])
    for line in problems:
        print(f'never_wait_check: {line}', file=sys.stderr)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
