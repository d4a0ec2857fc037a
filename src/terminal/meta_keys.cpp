// SPDX-License-Identifier: GPL-3.0-or-later
// The meta bit of an 8-bit locale, as xterm's meta mode sends it: Alt with the key below it.
#include "terminal/key_decoder_parts.h"

DecodedInput metaKey(unsigned char byte) {
    return extendedOrDropped(altScanCode(byte & 0x7f), 1);
}
