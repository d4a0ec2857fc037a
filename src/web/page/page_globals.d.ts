// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's script finds around it, for the type check: emscripten's runtime, inside
// which the bundle runs, the module's bytes that the build puts at the script's start, and
// the browser's calls newer than the checker's own library.

declare var Module: {
  instantiateWasm?: (imports: WebAssembly.Imports,
    receiveInstance: (instance: WebAssembly.Instance) => void) => object;
  onRuntimeInitialized?: () => void;
  onAbort?: (what: unknown) => void;
  _main?: () => number;
  pocketPage?: object;
};
// The module's memory; emscripten replaces these when the memory grows.
declare var HEAPU8: Uint8Array;
declare var HEAP32: Int32Array;
declare var HEAPF64: Float64Array;
// The module as emscripten's runtime holds it, a data: address, and its decoder.
declare var wasmBinaryFile: string;
declare function tryParseAsDataURI(address: string): Uint8Array<ArrayBuffer>;
// Set by finish_page.js before the rest of the script.
declare var pocketModuleAddress: string | undefined;
declare var pocketModuleDeflated: boolean | undefined;

interface Uint8ArrayConstructor {
  fromBase64?(base64: string): Uint8Array<ArrayBuffer>;
}

interface Window {
  webkitAudioContext?: typeof AudioContext;
  pocketchanger: object;
  pocketHooks: object;
  pocketTouch: object;
}
