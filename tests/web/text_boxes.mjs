// The rule of the desktop's TextFit, for a page's `text-boxes` reply: every text drawn
// (fields and texts covered by a later opaque picture aside) stays inside its widget's
// box and the canvas, and overlaps no other. Returns one line per fault; `label(t)`
// names a text in them.
export function textBoxFaults(reply, label) {
  const [cw, ch] = reply.canvas;
  const tol = 1.5;
  const seen = reply.texts.filter((t) => !t.field && !t.covered);
  const faults = [];
  for (const t of seen) {
    const b = t.box, w = t.widget;
    if (w.left - b.left > tol || b.right - w.right > tol || w.top - b.top > tol || b.bottom - w.bottom > tol)
      faults.push(`${label(t)} leaves its box`);
    if (b.left < -tol || b.top < -tol || b.right > cw + tol || b.bottom > ch + tol) faults.push(`${label(t)} runs off the screen`);
  }
  for (let i = 0; i < seen.length; ++i)
    for (let j = i + 1; j < seen.length; ++j) {
      const a = seen[i].box, b = seen[j].box;
      const across = Math.min(a.right, b.right) - Math.max(a.left, b.left);
      const down = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
      if (across > tol && down > tol) faults.push(`${label(seen[i])} overlaps ${label(seen[j])}`);
    }
  return faults;
}
