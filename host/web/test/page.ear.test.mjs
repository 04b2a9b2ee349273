// A player who hears the page and does not see it, in headless Chromium: the
// fixed scripts of the end-to-end tests (tests/e2e/*.script), each played from
// what the screen reader is given and nothing else. The player answers each
// question it hears with the script's answer, but the attention quiz with the
// balance it kept from what it heard (the balance lines, the reels' words,
// its own repayments), and presses z when it knows the repayment hint; every
// hint must be heard in full before its window closes.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {describe, test} from 'node:test';
import {Enter, launch, openPage, setUp, typeChunk} from './harness.mjs';

let server, browser;
setUp(launch, (s, b) => {
  server = s;
  browser = b;
});

const kScripts = path.resolve('../../../tests/e2e');
// German speech of a screen reader, in words a minute.
const kWordsAMinute = 175;

// A script's clock readings and its chunks of keys as typeChunk's tokens.
function readScript(file) {
  const clock = [], chunks = [];
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    if (line.startsWith('clock ')) clock.push(line.slice(6));
    if (!line.startsWith('keys ')) continue;
    const tokens = [];
    const text = line.slice(5);
    for (let i = 0; i < text.length; ++i) {
      if (text[i] !== '\\') {
        tokens.push(text[i]);
      } else if (text[i + 1] === 'r') {
        tokens.push(Enter);
        ++i;
      } else if (text[i + 1] === 'c') {
        tokens.push({key: 'c', ctrl: true});
        ++i;
      } else if (text[i + 1] === 'k') {
        const end = text.indexOf('}', i);
        tokens.push({key: {Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight'}[text.slice(i + 3, end)]});
        i = end;
      } else {
        throw new Error(`${file}: no key for ${text.slice(i, i + 2)}`);
      }
    }
    chunks.push(tokens);
  }
  return {clock, chunks};
}

// The points of the reels as their words name them (README, "What a pair pays").
function points(words) {
  const symbols = words.replace(/^Die Fenster zeigen: /, '').replace(/\.$/, '').split(', ');
  let total = 0;
  for (let a = 0; a < 3; ++a) {
    for (let b = a + 1; b < 3; ++b) {
      if (symbols[a] === symbols[b]) total += symbols[a].startsWith('gefüllt') ? 2 : 1;
    }
  }
  return total;
}

// How long a reader takes to say a line.
const speaking = (text) => (text.split(/\s+/).filter(Boolean).length * 60000) / kWordsAMinute;

// The player: hears window.spoken in order, each line said as a reader says
// them (a polite line after the one before, an urgent one at once), and acts
// on a line only once it has heard it to its end.
class Listener {
  constructor(page) {
    this.page = page;
    this.heard = 0;
    this.free = 0;  // when the reader has said all it was given
    this.lines = [];
  }

  // The next line that `wanted(text)` accepts, once it has been said (or its
  // first `words`, where that tells the player enough); the line in `again`
  // first, which the player heard and has yet to act on.
  async next(wanted, what, words = Infinity) {
    const again = this.again;
    this.again = null;
    if (again && wanted(again.text)) return again;
    const deadline = Date.now() + 30000;
    for (;;) {
      const spoken = await this.page.evaluate(() => window.spoken);
      while (this.heard < spoken.length) {
        const line = spoken[this.heard++];
        line.start = line.urgent ? line.at : Math.max(line.at, this.free);
        line.end = this.free = line.start + speaking(line.text);
        this.lines.push(line);
        if (!wanted(line.text)) continue;
        const heard = Math.min(line.end, line.start + speaking(line.text.split(/\s+/).slice(0, words).join(' ')));
        await this.page.waitForFunction((end) => performance.now() >= end, {polling: 20, timeout: 60000}, heard);
        return line;
      }
      if (Date.now() > deadline) assert.fail(`never heard ${what}; heard ${JSON.stringify(this.lines.map((l) => l.text))}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
}

async function playByEar(t, file) {
  const {clock, chunks} = readScript(file);
  const page = await openPage(browser, `${server.url}?clock=${clock.join(',')}`);
  try {
    const ear = new Listener(page);
    let balance = 20, reels = 0, repaid = 0, quizzes = 0;
    // What the player learns from every line it hears.
    const learn = (text) => {
      const shown = /^Sie haben +(-?\d+) +DM\.$/.exec(text);
      if (shown) {
        balance = Number(shown[1]);
        repaid = 0;
      }
      if (text.startsWith('Die Fenster zeigen: ')) reels = points(text);
    };
    const question = (text) => {
      learn(text);
      return text.endsWith('?') || text.includes('Beliebige Taste');
    };
    for (const chunk of chunks) {
      const asked = (await ear.next(question, 'a question')).text;
      let tokens = chunk;
      if (asked.startsWith('Naaa!')) {
        tokens = [String(balance - repaid - 1 + reels), Enter];
        ++quizzes;
      }
      if (asked.startsWith('Wieviel möchten Sie zurückzahlen')) repaid += Number(chunk.filter((c) => typeof c === 'string').join(''));
      // A z after the answer is for the repayment window: pressed when the hint is heard.
      const z = tokens.at(-1) === 'z';
      await typeChunk(page, z ? tokens.slice(0, -1) : tokens);
      if (asked.startsWith('Naaa!')) {
        assert.match((await ear.next((text) => /^(Sehr gut|Falsch)/.test(text), 'the verdict')).text, /^Sehr gut!/,
                     `${path.basename(file)}: the quiz answered from what was heard`);
      }
      if (!z) continue;
      // A player who knows the rules knows the hint by its first words.
      await ear.next((text) => text.startsWith('Falls Sie einen Kredit'), 'the repayment hint', 5);
      await typeChunk(page, ['z']);
      await ear.next((text) => text === 'Taste z gedrückt.', 'the z confirmed');
      const next = await ear.next(question, 'the question after the repayment window');
      assert.match(next.text, /^Wieviel möchten Sie zurückzahlen\?/, 'the z, pressed once the hint was heard, counts');
      ear.again = next;
    }
    await ear.next((text) => text.startsWith('Das Spiel ist zu Ende.'), 'the end');
    // A losing combination's message points at the picture; the words say which row it was.
    ear.lines.forEach((line, i) => {
      if (!line.text.startsWith('Durch eine dieser Kombinationen')) return;
      assert.match(ear.lines[i + 1]?.text ?? '', /^Das ist die (erste|zweite|dritte) der drei Verlustkombinationen\.$/,
                   `${path.basename(file)}: which losing row it was`);
    });
    const rounds = ear.lines.filter((line) => line.text.startsWith('Die Fenster zeigen: ')).length;
    const hints = timeHints(t, ear.lines, path.basename(file));
    t.diagnostic(`${path.basename(file)}: ${rounds} rounds, ${hints} hints`);
    if (file.endsWith('quiz.script')) assert.ok(quizzes > 0, 'the quiz script asks the quiz');
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
  }
}

// Each repayment hint, said as a reader says the lines (each polite line
// after the one before, an urgent one at once), ends before the window
// closes: before the line that follows the window.
function timeHints(t, said, name) {
  let hints = 0;
  said.forEach((hint, i) => {
    if (!hint.text.startsWith('Falls Sie einen Kredit')) return;
    ++hints;
    const after = said.slice(i + 1).find((line) => !line.text.startsWith('Taste '));
    if (!after) return;
    t.diagnostic(`${name}: a hint heard from ${((hint.start - hint.at) / 1000).toFixed(1)} s after it shows ` +
                 `to ${((hint.end - hint.at) / 1000).toFixed(1)} s; the window closed after ` +
                 `${((after.at - hint.at) / 1000).toFixed(1)} s`);
    assert.ok(hint.end <= after.at, `${name}: the hint is still being read when the window closes`);
  });
  return hints;
}

// SPIEL_EAR_SCRIPT names one script, so that the scripts can run side by side
// as tests of their own; without it every script plays, one after another.
describe('a game by ear', () => {
  const only = process.env.SPIEL_EAR_SCRIPT;
  for (const file of fs.readdirSync(kScripts).filter((f) => f.endsWith('.script') && (!only || f === only)).sort()) {
    test(file, (t) => playByEar(t, path.join(kScripts, file)));
  }
});
