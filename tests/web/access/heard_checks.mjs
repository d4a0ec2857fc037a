// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests hold heard lines to: the grid rows' words, the parts of a problem, a roll and
// a prize as the grid shows them, whether lines hold parts in order, and each pupil's figures
// by kind as counted from the problems heard.

// The words of a grid row, its box lines and fills taken for blanks.
export const wordsOf = (row) => row.split(/[\s\u00a0\u2500-\u259f]+/).filter(Boolean);
// A grid row's text with blanks as one, for finding the game's lines in it.
export const plain = (row) => wordsOf(row).join(' ').replace(/\$ (?=\d)/g, '$');

// Each grid row's words are in the texts, in order, and the rows follow one another.
export function missingWords(rows, texts) {
  let at = 0;
  for (const [i, row] of rows.entries()) {
    const words = wordsOf(row);
    if (!words.length) continue;
    const holds = (text) => {
      let from = 0;
      return words.every((word) => {
        const found = text.indexOf(word, from);
        from = found + word.length;
        return found >= 0;
      });
    };
    while (at < texts.length && !holds(texts[at])) at++;
    if (at === texts.length) return `row ${i + 1}: ${words.join(' ')}`;
    at++;
  }
  return '';
}

export const PROBLEM = /(You are in the|Here you buy:|\d+ items? at \$\d+\.\d\d( ea)?|and pay \$\d+\.\d\d|Total purchase is:|Your change is:|Your total is:)/g;
export const ROLL = /\S+, you rolled a total of \d+/;
export const PRIZE = /YOU WON \S+ PLACE!|Sorry(?!,)/g;

export function holdsInOrder(lines, parts) {
  let from = 0;
  return parts.every((part) => {
    const at = lines.indexOf(part, from);
    from = at + 1;
    return at >= 0;
  });
}

// The kind of a problem from the lines heard when it was posed.
export function kindHeard(lines) {
  if (lines.some((line) => /^and pay /.test(line))) return 'subtraction';
  if (lines.some((line) => /^\d+ items at .* ea$/.test(line))) return 'multiplication';
  return 'addition';
}

// Each pupil's "R of N right" by kind, counted from the problems played.
export function figuresOf(problems) {
  const counted = {};
  for (const problem of problems) {
    const kinds = counted[problem.player] || (counted[problem.player] = {});
    const kind = kinds[kindHeard(problem.lines)] || (kinds[kindHeard(problem.lines)] = [0, 0]);
    kind[0] += problem.right ? 1 : 0;
    kind[1] += 1;
  }
  return counted;
}
