// A small W3C WebDriver client for WebKit: WebKitWebDriver starts
// MiniBrowser on a display of its own (Xvfb) and is driven over HTTP.
import {spawn} from 'node:child_process';
import net from 'node:net';

const kMiniBrowser = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const kDriver = process.env.WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
// The WebDriver key codes of the named keys the tests type.
export const kWebDriverKeys = {Enter: '\uE007', Backspace: '\uE003'};

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// An X server on a display number it picks itself, so that runs beside other
// X servers on the machine never collide.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp', '-noreset'],
                       {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
    let text = '';
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb stopped (${code}) before it named its display`)));
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve({process: xvfb, display: `:${text.trim()}`});
    });
  });
}

async function request(base, method, route, body) {
  const response = await fetch(base + route, {
    method,
    headers: {'Content-Type': 'application/json'},
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const reply = await response.json();
  if (!response.ok) throw new Error(`${method} ${route}: ${reply.value?.error}: ${reply.value?.message}`);
  return reply.value;
}

async function untilReady(base, seconds) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    try {
      if ((await request(base, 'GET', '/status')).ready) return;
    } catch (e) {
      if (Date.now() > deadline) throw e;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Starts the display, the driver and one browser session.
export async function launchWebKit() {
  const x = await startXvfb();
  const port = await freePort();
  const driver = spawn(kDriver, [`--port=${port}`], {stdio: 'ignore', env: {...process.env, DISPLAY: x.display}});
  const base = `http://127.0.0.1:${port}`;
  const stop = () => {
    driver.kill();
    x.process.removeAllListeners('exit');
    x.process.kill();
  };
  try {
    await untilReady(base, 20);
    const session = await request(base, 'POST', '/session', {capabilities: {alwaysMatch: {
      'webkitgtk:browserOptions': {binary: kMiniBrowser, args: ['--automation']},
    }}});
    return new WebKitSession(base, session.sessionId, stop, driver.pid);
  } catch (e) {
    stop();
    throw e;
  }
}

class WebKitSession {
  // `pid`: the driver's process, whose children are the browser's.
  constructor(base, id, stop, pid) {
    this.base = base;
    this.id = id;
    this.stop = stop;
    this.pid = pid;
  }

  command(method, route, body) { return request(this.base, method, `/session/${this.id}${route}`, body); }

  goto(url) { return this.command('POST', '/url', {url}); }

  // Runs `fn` (its source) in the page with `args`; an async fn is awaited.
  evaluate(fn, ...args) {
    return this.command('POST', '/execute/async', {
      script: `const done = arguments[arguments.length - 1];
               Promise.resolve((${fn}).apply(null, Array.from(arguments).slice(0, -1))).then(done, (e) => done({error: String(e)}));`,
      args,
    });
  }

  // Until `fn` holds in the page; a page that is loading anew counts as not yet.
  async waitFor(fn, seconds = 15) {
    const deadline = Date.now() + seconds * 1000;
    while (!(await this.evaluate(fn).catch(() => false))) {
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${fn}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  async element(id) {
    const found = await this.command('POST', '/element', {using: 'css selector', value: `#${id}`});
    return Object.values(found)[0];
  }

  // Types into the element with id `id` as the keyboard would.
  async type(id, text) {
    await this.command('POST', `/element/${await this.element(id)}/value`, {text});
  }

  // Clicks the element with id `id` as the mouse would.
  async click(id) {
    await this.command('POST', `/element/${await this.element(id)}/click`, {});
  }

  async close() {
    try {
      await this.command('DELETE', '');
    } finally {
      this.stop();
    }
  }
}
