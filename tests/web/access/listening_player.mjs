// SPDX-License-Identifier: GPL-3.0-or-later
// A player who cannot see the grid: each key it sends is chosen from what it heard after the
// key before, the live region's lines or a real screen reader's speech; it never reads the
// grid itself.
import {heard, press} from './page_in_chromium.mjs';

const cents = (amount) => Math.round(Number(amount) * 100);
const dollars = (value) => `${Math.floor(value / 100)}.${String(value % 100).padStart(2, '0')}`;

// The answer to a store's problem as the player heard it: the items' cost, or the change from
// what was paid; null when the lines hold no problem.
export function answerHeard(lines) {
  let cost = 0;
  let paid = null;
  let items = 0;
  for (const line of lines) {
    const item = line.match(/^(\d+) items? at \$(\d+\.\d\d)( ea)?$/);
    if (item) {
      cost += Number(item[1]) * cents(item[2]);
      items++;
    }
    const pay = line.match(/^and pay \$(\d+\.\d\d)$/);
    if (pay) paid = cents(pay[1]);
  }
  if (!items || !lines.includes('Here you buy:')) return null;
  return dollars(paid === null ? cost : paid - cost);
}

// What the player does on hearing the lines: the keys it sends next, and what it learnt.
function respond(lines, setup) {
  const said = (pattern) => lines.find((line) => pattern.test(line));
  const winner = lines.indexOf('CONGRATULATIONS');
  if (winner >= 0) return {won: lines[winner + 1], keys: []};
  const answer = answerHeard(lines);
  if (answer) return {answer, keys: [...answer, 'Enter']};
  if (said(/^Enter 3 numbers to$/)) return {lottery: true, keys: ['1', '2', '3']};
  if (said(/press ENTER to roll the dice and move\.$/)) return {keys: ['Enter']};
  if (said(/^How many players in this game \(1-4\)\?$/)) {
    return {keys: [String(setup.names.length)]};
  }
  if (said(/^What would you like the winning score to be\?$/)) {
    return {keys: [...setup.winningScore, 'Enter']};
  }
  if (said(/^Would you like to include MONEY \w+ problems\?$/)) return {keys: ['Y']};
  const name = said(/^Player (\d), please enter your name:$/);
  if (name) return {keys: [...setup.names[Number(name.match(/\d/)[0]) - 1], 'Enter']};
  return null;
}

// The page's live region as the ear: the lines it holds once the game has taken each key.
export function regionEar(page) {
  return {press: (key) => press(page, key), heard: () => heard(page)};
}

// Plays from the setup screen to the win by ear: `ear.press(key)` sends a key and
// `ear.heard()` gives the lines heard since. `afterKey(key, lines)` runs after each key.
// `answerWith(answer, n)` gives what to type for the nth problem (the answer itself unless
// it says otherwise); `until(record)` stops the play early, at a wait, when it says so.
// Gives the winner's name, the lines heard after each key, how many problems it answered and
// lotteries it played, and each problem: who was posed it, the lines that posed it, its
// answer, what was typed and whether the game said it was right.
export async function playByEar(page, {names = ['Ann', 'Bob'], winningScore = '20',
  afterKey = async () => {}, maxKeys = 2000, ear = regionEar(page),
  answerWith = (answer) => answer, until = () => false} = {}) {
  const setup = {names, winningScore};
  const record = {winner: null, answers: 0, lotteries: 0, log: [], problems: []};
  let lines = await ear.heard();
  let roller = '';
  for (let sent = 0; sent < maxKeys;) {
    if (until(record)) return record;
    const response = respond(lines, setup);
    if (!response) {
      throw new Error(`nothing to do on hearing: ${lines.join(' | ')}\n` +
        record.log.slice(-5).join('\n'));
    }
    if (response.won) {
      record.winner = response.won;
      return record;
    }
    const rolled = lines.map((line) => line.match(/^(.+), you rolled a total of/)).find(Boolean);
    if (rolled) roller = rolled[1];
    let keys = response.keys;
    let problem = null;
    if (response.answer) {
      const typed = answerWith(response.answer, record.answers);
      keys = [...typed, 'Enter'];
      problem = {player: roller, lines, answer: response.answer, typed, right: false};
      record.problems.push(problem);
    }
    record.answers += response.answer ? 1 : 0;
    record.lotteries += response.lottery ? 1 : 0;
    for (const key of keys) {
      await ear.press(key);
      sent++;
      lines = await ear.heard();
      record.log.push(`${key}: ${lines.join(' | ')}`);
      await afterKey(key, lines);
    }
    if (problem) problem.right = lines.some((line) => /^Very good, /.test(line));
  }
  throw new Error(`no winner after ${maxKeys} keys`);
}
