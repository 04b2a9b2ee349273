// What the page's benchmarks share: the drawn pages' record, the CPU time of
// a browser's processes, and the figures of a round.
import fs from 'node:fs';

// Every drawn page with its time and a hash of its pixels.
export const recordDraws = () => {
  window.draws = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(image, ...rest) {
    const words = new Uint32Array(image.data.buffer, image.data.byteOffset, image.data.length / 4);
    let h = 2166136261;
    for (let i = 0; i < words.length; i += 3) h = Math.imul(h ^ words[i], 16777619);
    window.draws.push({t: performance.now(), h});
    return put.call(this, image, ...rest);
  };
};

// A process and all its descendants.
export function processTree(rootPid) {
  const all = fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p));
  const parent = new Map();
  for (const p of all) {
    try {
      const stat = fs.readFileSync(`/proc/${p}/stat`, 'utf8');
      parent.set(+p, +stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    } catch {}
  }
  const pids = [rootPid];
  for (let i = 0; i < pids.length; ++i) for (const [p, pp] of parent) if (pp === pids[i]) pids.push(p);
  return pids;
}

// The process under `rootPid` that works while `evaluate` runs a page's
// script busy for 300 ms: the page's renderer or web process.
export async function busiestProcess(rootPid, evaluate) {
  const pids = processTree(rootPid);
  const before = pids.map(processNanos);
  await evaluate(() => {
    const end = performance.now() + 300;
    while (performance.now() < end) {}
  });
  const gained = pids.map((pid, i) => processNanos(pid) - before[i]);
  return pids[gained.indexOf(Math.max(...gained))];
}

// The CPU time of a process's threads so far.
export function processNanos(pid) {
  let ns = 0;
  try {
    for (const t of fs.readdirSync(`/proc/${pid}/task`)) {
      ns += +fs.readFileSync(`/proc/${pid}/task/${t}/schedstat`, 'utf8').split(' ')[0];
    }
  } catch {}
  return ns;
}

// The pages drawn in a round, from Enter to the next question: their rate
// before the repayment window and the window's length, the longest gap
// between two pages drawn (the hint stands unchanged, and an unchanged page
// is not drawn again).
export function roundFigures(round) {
  let start = 0;
  for (let i = 1; i < round.length; ++i) if (round[i].t - round[i - 1].t > round[start + 1].t - round[start].t) start = i - 1;
  const windowSeconds = (round[start + 1].t - round[start].t) / 1000;
  const spin = round.slice(0, start);
  const rate = (xs) => (xs.length - 1) / ((xs.at(-1).t - xs[0].t) / 1000);
  return `round: ${round.length} pages drawn; before the repayment window ${spin.length} in ` +
         `${((spin.at(-1).t - spin[0].t) / 1000).toFixed(3)} s, ${rate(spin).toFixed(2)} per second; ` +
         `repayment window ${windowSeconds.toFixed(3)} s (${(windowSeconds * 60).toFixed(1)} frames of 60 Hz) ` +
         `from the hint drawn to the next page`;
}
