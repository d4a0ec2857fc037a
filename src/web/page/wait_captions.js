// SPDX-License-Identifier: GPL-3.0-or-later
// What a wait takes, in words, where the game's screen leaves it out: the winning score's
// question names neither its range nor its default. From the game's own rules.
import {tables} from './tables.js';

/** @type {Record<string, string>} */
export const waitCaptions = {amountLine: tables.rules.winningHint};
