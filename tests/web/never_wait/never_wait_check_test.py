# SPDX-License-Identifier: GPL-3.0-or-later
# The NEVER_WAIT check on small hand-written modules: each path to a wait caught, and named.
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, '..', '..', '..', 'src', 'web', 'never_wait_check.py')
WAITS = "['pc_wait_key']"

# name, module, NEVER_WAIT, module without invoke (or None), waits, fails, lines in order,
# and text that is not said
CASES = [
    ('a chain of direct calls', 'direct', "['Console::presentIfChanged*']", None, WAITS, True,
     ["holds Console::presentIfChanged(), which can reach a wait:",
      '  Console::presentIfChanged()', '  calls: drawTitleHeader(Console&)', '  calls: readKey',
      '  calls: pc_wait_key'], []),
    ('a name written as emcc reads it', 'direct', "['drawTitleHeader(Console#)']", None, WAITS,
     True, ['holds drawTitleHeader(Console&)', '  calls: pc_wait_key'], []),
    ('an indirect call of the waiting function\'s signature', 'indirect', "['Console::bell*']",
     None, WAITS, True,
     ['  Console::bell()', '  may call through the table (i32 -> ): WebPlatform::readKey()',
      '  calls: pc_wait_key'], []),
    ('a forwarder may reach a wait, its caller may not', 'indirect', "['dynCall_*','narrate']",
     None, WAITS, True,
     ["NEVER_WAIT 'narrate' holds narrate", '  calls: dynCall_vi',
      '  may call through the table (i32 -> ): WebPlatform::readKey()'], ['holds dynCall_vi']),
    ('no call can reach the wait', 'clear', "['Console::presentIfChanged*','dynCall_*']", None,
     WAITS, False, [], []),
    ('the game in the table, no copy to say why', 'invoked', "['Console::bell*']", None, WAITS,
     True, ['  may call through the table (i32 -> ): runProgram', '  calls: pc_wait_key'], []),
    ('the game in the table only for main\'s invoke', 'invoked', "['Console::bell*']",
     'uninvoked', WAITS, False, [], []),
    ('an invoke reaches the function it names', 'invoked', "['main']", 'uninvoked', WAITS,
     True, ['  main', '  invokes table slot 1: runProgram', '  calls: pc_wait_key'], []),
    ('a copy whose table differs otherwise', 'invoked', "['Console::bell*']", 'indirect',
     WAITS, True, ['besides what only invoke_* calls, the table has 1 entries and the copy '
                   'without invoke 2: it must hold at least the copy\'s', '  calls: pc_wait_key'],
     []),
    ('a table with more than the copy\'s: the rest still called through', 'handler',
     "['Console::bell*']", 'uninvoked', WAITS, True,
     ['  Console::bell()', '  may call through the table (i32 -> ): handler',
      '  calls: pc_wait_key'], ['the table has']),
    ('a table with more than the copy\'s, nothing listed reaching it', 'handler',
     "['WebPlatform::bell*']", 'uninvoked', WAITS, False, [], []),
    ('a call the check does not follow', 'unfollowed', "['Console::bell*']", None, WAITS, True,
     ['the check cannot follow return_call in Console::bell()'], []),
    ('a wait named with its module', 'direct', "['Console::presentIfChanged*']", None,
     "['env.pc_wait_key']", True, ['  calls: pc_wait_key'], []),
    ('a name that matches nothing', 'clear', "['Console::presentIfChanged*','Console::gone*']",
     None, WAITS, True, ["NEVER_WAIT 'Console::gone*' matches no function of the module"], []),
    ('a wait the module lacks', 'clear', "['Console::presentIfChanged*']", None,
     "['pc_wait_key','pc_wait_gone']", True,
     ['the waiting import pc_wait_gone is not in the module'], []),
]


class NeverWaitCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.built = tempfile.TemporaryDirectory()
        for name in {case[1] for case in CASES} | {case[3] for case in CASES if case[3]}:
            subprocess.run(['wasm-as', '-g', '--all-features', os.path.join(HERE, name + '.wat'), '-o',
                            cls.module(name)], check=True)

    @classmethod
    def tearDownClass(cls):
        cls.built.cleanup()

    @classmethod
    def module(cls, name):
        return os.path.join(cls.built.name, name + '.wasm')

    def test_cases(self):
        for name, module, never_wait, uninvoked, waits, fails, lines, unsaid in CASES:
            with self.subTest(case=name):
                command = [sys.executable, CHECK, self.module(module), waits, never_wait]
                if uninvoked:
                    command.append(self.module(uninvoked))
                run = subprocess.run(command, capture_output=True, text=True)
                said = [line.removeprefix('never_wait_check: ')
                        for line in run.stderr.splitlines()]
                self.assertEqual(run.returncode, 1 if fails else 0,
                                 f'case: {name}: {run.stderr}')
                # The expected lines appear in this order, each whole or as a line's start.
                at = 0
                for expected in lines:
                    found = next((i for i in range(at, len(said))
                                  if said[i] == expected or expected in said[i]), None)
                    self.assertIsNotNone(found, f'case: {name}: "{expected}" in {said}')
                    at = found + 1
                for text in unsaid:
                    self.assertNotIn(text, run.stderr, f'case: {name}')
                if not fails:
                    self.assertEqual(said, [], f'case: {name}')


if __name__ == '__main__':
    unittest.main()
