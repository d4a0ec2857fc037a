// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests and the bench add to the page before its own script, each passed to
// puppeteer's evaluateOnNewDocument: a fixed clock, and a count of the grid's canvas calls.

// The page's clock starts at `start` (ms since the epoch) and moves 10 ms at every reading,
// like the tests' own clock. Only `new Date()` is fixed; Date with arguments is as ever.
export function fixClock(start) {
  const RealDate = Date;
  let readings = 0;
  globalThis.Date = class extends RealDate {
    constructor(...args) {
      if (args.length) super(...args);
      else super(start + 10 * readings++);
    }
  };
}

// Counts the calls on the grid's canvas in `pocketCanvasUse.calls`, and the calls that drew
// text or set a font in `pocketCanvasUse.text`; with `noText`, text draws nothing and a font
// set is ignored, as with no font at all.
export function watchCanvas(noText) {
  const use = {calls: 0, text: 0};
  globalThis.pocketCanvasUse = use;
  const proto = CanvasRenderingContext2D.prototype;
  const TEXT = ['fillText', 'strokeText', 'measureText'];
  for (const name of Object.getOwnPropertyNames(proto)) {
    const descriptor = Object.getOwnPropertyDescriptor(proto, name);
    if (typeof descriptor.value !== 'function' || name === 'constructor') continue;
    const method = descriptor.value;
    proto[name] = function (...args) {
      if (this.canvas.id === 'screen') use.calls++;
      if (TEXT.includes(name)) {
        use.text++;
        if (noText) return name === 'measureText' ? {width: 0} : undefined;
      }
      return method.apply(this, args);
    };
  }
  const font = Object.getOwnPropertyDescriptor(proto, 'font');
  Object.defineProperty(proto, 'font', {get: font.get, set(value) {
    use.text++;
    if (!noText) font.set.call(this, value);
  }});
}
