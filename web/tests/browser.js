'use strict';

// The page in Debian's chromium, driven through its DevTools protocol: open
// it from the disk with the network off, use it as a teacher would, and keep
// what it asked for and what it let the teacher save.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const puppeteer = require('puppeteer-core');
const { tools } = require('./tools');

const DONE_STATES = ['processed', 'faults', 'not_a_score_file', 'cannot_open', 'failed'];

function startBrowser() {
  return puppeteer.launch({
    executablePath: tools.chromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--lang=ja'],
  });
}

// The browser a test file drives. Under run.sh every file shares one browser
// (KOTENA_BROWSER names it), each test in a context of its own; a file run
// alone starts its own. Closing a shared browser only lets it go.
async function launchBrowser() {
  const endpoint = process.env.KOTENA_BROWSER;
  if (!endpoint) return startBrowser();
  const browser = await puppeteer.connect({ browserWSEndpoint: endpoint });
  browser.close = () => browser.disconnect();
  return browser;
}

// `node browser.js`: starts the browser the test files share, writes its
// address on standard output and keeps it until standard input closes.
async function serveBrowser() {
  const browser = await startBrowser();
  process.stdout.write(`${browser.wsEndpoint()}\n`);
  process.stdin.resume();
  process.stdin.on('end', () => browser.close());
  process.stdin.on('close', () => browser.close());
}

class PageSession {
  // `beforeLoad` runs in the page before its own scripts (with `beforeLoadArg`).
  static async open(browser, { viewport = { width: 1200, height: 900 }, beforeLoad, beforeLoadArg } = {}) {
    const session = new PageSession(browser);
    await session.start(viewport, beforeLoad, beforeLoadArg);
    return session;
  }

  constructor(browser) {
    this.browser = browser;
    this.url = pathToFileURL(tools.page).href;
    this.requests = [];
    this.problems = [];  // page errors, console errors and policy violations
    this.downloadDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kotena-downloads-'));
    this.downloads = new Map();  // guid -> {name, done}
  }

  async start(viewport, beforeLoad, beforeLoadArg) {
    this.context = await this.browser.createBrowserContext();
    this.page = await this.context.newPage();
    await this.page.setViewport(viewport);
    await this.page.setOfflineMode(true);
    // The page jumps to what a run made instead of gliding there: the tests
    // need not wait for the glide.
    await this.page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    this.page.on('request', (request) => this.requests.push(request.url()));
    this.page.on('pageerror', (error) => this.problems.push(`page error: ${error.message}`));
    this.page.on('console', (message) => {
      if (message.type() === 'error') this.problems.push(`console: ${message.text()}`);
    });
    await this.page.evaluateOnNewDocument(() => {
      document.addEventListener('securitypolicyviolation', (event) => {
        console.error(`policy violation: ${event.violatedDirective} ${event.blockedURI}`);
      });
    });
    if (beforeLoad) await this.page.evaluateOnNewDocument(beforeLoad, beforeLoadArg);

    this.cdp = await this.browser.target().createCDPSession();
    await this.cdp.send('Browser.setDownloadBehavior', {
      behavior: 'allow',
      downloadPath: this.downloadDir,
      eventsEnabled: true,
      browserContextId: this.context.id,
    });
    this.cdp.on('Browser.downloadWillBegin', (event) => {
      this.downloads.set(event.guid, { name: event.suggestedFilename, state: 'inProgress' });
      this.downloadChanged?.();
    });
    this.cdp.on('Browser.downloadProgress', (event) => {
      const download = this.downloads.get(event.guid);
      if (download) download.state = event.state;
      this.downloadChanged?.();
    });

    await this.page.goto(this.url, { waitUntil: 'load' });
    await this.page.waitForFunction(() => ['ready', 'failed'].includes(document.body.dataset.state));
  }

  async close() {
    await this.context.close();
    await this.cdp.detach();
    fs.rmSync(this.downloadDir, { recursive: true, force: true });
  }

  async state() {
    return this.page.evaluate(() => document.body.dataset.state);
  }

  async openScoreFile(file) {
    const input = await this.page.$('#score-file');
    await input.uploadFile(file);
    await this.page.waitForFunction((name) => document.getElementById('file-name').textContent.startsWith(name),
                                    {}, path.basename(file));
  }

  // Drops `file` on the page, somewhere away from the button, as a file
  // manager would: drag over the page, then drop.
  async dropScoreFile(file) {
    const bytes = [...fs.readFileSync(file)];
    await this.page.evaluate((name, content) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(content)], name));
      const target = document.querySelector('footer');
      for (const type of ['dragenter', 'dragover', 'drop']) {
        target.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
      }
    }, path.basename(file), bytes);
    await this.page.waitForFunction((name) => document.getElementById('file-name').textContent.startsWith(name),
                                    {}, path.basename(file));
  }

  // Sets the page's controls as a teacher would, all at once, so that no
  // new run starts half way.
  async setSettings(settings) {
    await this.page.evaluate((s) => {
      const set = (element, value) => {
        if (element.type === 'checkbox' || element.type === 'radio') element.checked = value;
        else element.value = value;
        element.dispatchEvent(new Event(element.type === 'text' || !element.type ? 'input' : 'change', { bubbles: true }));
        if (element.tagName === 'INPUT' && element.type !== 'checkbox' && element.type !== 'radio') {
          element.dispatchEvent(new Event('change', { bubbles: true }));
        }
      };
      const byId = (id) => document.getElementById(id);
      if (s.exam !== undefined) set(byId('exam'), s.exam);
      if (s.grade !== undefined) set(byId('grade'), s.grade);
      if (s.subjectsPerPage !== undefined) set(byId('subjects-per-page'), String(s.subjectsPerPage));
      if (s.classesPerPage !== undefined) set(byId('classes-per-page'), String(s.classesPerPage));
      if (s.mode !== undefined) set(document.querySelector(`input[name="mode"][value="${s.mode}"]`), true);
      if (s.format !== undefined) set(document.querySelector(`input[name="format"][value="${s.format}"]`), true);
      if (s.roster !== undefined) set(byId('roster'), s.roster);
      if (s.analysis !== undefined) set(byId('analysis'), s.analysis);
      if (s.paper !== undefined) set(byId('paper'), s.paper);
    }, settings);
  }

  async settings() {
    return this.page.evaluate(() => ({
      exam: document.getElementById('exam').value,
      grade: document.getElementById('grade').value,
      mode: document.querySelector('input[name="mode"]:checked').value,
      format: document.querySelector('input[name="format"]:checked').value,
      subjectsPerPage: Number(document.getElementById('subjects-per-page').value),
      classesPerPage: Number(document.getElementById('classes-per-page').value),
      roster: document.getElementById('roster').checked,
      analysis: document.getElementById('analysis').checked,
      paper: document.getElementById('paper').value,
    }));
  }

  async runCount() {
    return this.page.evaluate(() => Number(document.body.dataset.runs || 0));
  }

  // Waits for the run after `runsBefore` to end, and for the page to stop
  // scrolling to what it shows; returns the page's state.
  async waitForRun(runsBefore) {
    await this.page.waitForFunction((before, done) => Number(document.body.dataset.runs || 0) > before &&
                                                      done.includes(document.body.dataset.state),
                                    { timeout: 60000 }, runsBefore, DONE_STATES);
    await this.page.evaluate(() => new Promise((resolve) => {
      let last = NaN;
      let still = 0;
      const look = () => {
        if (window.scrollY === last && ++still >= 3) return resolve();
        if (window.scrollY !== last) still = 0;
        last = window.scrollY;
        requestAnimationFrame(look);
      };
      look();
    }));
    return this.state();
  }

  // Presses 集計 and waits for the run to end; returns the page's state.
  async run() {
    const before = await this.runCount();
    await this.page.click('#run');
    return this.waitForRun(before);
  }

  async statusText() {
    return this.page.$eval('#status', (status) => status.textContent);
  }

  // Clicks `selector` and returns the file the browser saved: its name and bytes.
  async download(selector) {
    const known = new Set(this.downloads.keys());
    const ended = new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.downloadChanged = null;
        reject(new Error(`no download from ${selector}`));
      }, 30000);
      this.downloadChanged = () => {
        const fresh = [...this.downloads.entries()].find(([guid]) => !known.has(guid));
        if (!fresh || fresh[1].state === 'inProgress') return;
        clearTimeout(timer);
        this.downloadChanged = null;
        if (fresh[1].state === 'completed') resolve(fresh[1].name);
        else reject(new Error(`download of ${selector} ${fresh[1].state}`));
      };
    });
    await this.page.click(selector);
    const file = path.join(this.downloadDir, await ended);
    const bytes = fs.readFileSync(file);
    // The next file of the same name is then saved under that name too.
    fs.rmSync(file);
    return { name: path.basename(file), bytes };
  }

  // Whether a teacher sees `selector`: laid out in a box of some size, not
  // merely without the hidden attribute.
  async shown(selector) {
    return this.page.$eval(selector, (element) => {
      const box = element.getBoundingClientRect();
      const seen = element.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true, opacityProperty: true,
                                             visibilityProperty: true });
      return seen && box.width > 0 && box.height > 0;
    });
  }

  // Every report file offered, saved one after the other through its link.
  async downloadReportFiles() {
    const count = await this.page.$$eval('#file-list a', (links) => links.length);
    const files = [];
    for (let i = 1; i <= count; ++i) files.push(await this.download(`#file-list li:nth-child(${i}) a`));
    return files;
  }

  // The fault list as shown: each entry with the lines quoted beneath it.
  async listedFaults() {
    return this.page.$$eval('#fault-list li', (items) => items.map((item) => ({
      entry: item.querySelector('.entry').textContent,
      quoted: Array.from(item.querySelectorAll('.quoted'), (quoted) => quoted.textContent),
    })));
  }

  async choosePreview(report) {
    await this.page.select('#report-choice', String(report));
  }

  // What 印刷 prints: the page as the browser's print dialog gets it, printed
  // to PDF with the page's own @page size, and the sheets' SVG it printed.
  // The dialog itself is left out.
  async printToPdf() {
    await this.page.evaluate(() => {
      delete document.body.dataset.printed;
      window.print = () => { document.body.dataset.printed = String(document.querySelectorAll('#sheets-print .sheet').length); };
    });
    await this.page.click('#print');
    await this.page.waitForFunction(() => document.body.dataset.printed !== undefined, { timeout: 60000 });
    const sheets = await this.page.$$eval('#sheets-print .sheet svg', (svgs) => svgs.map((svg) => svg.outerHTML));
    const session = await this.page.createCDPSession();
    const { data } = await session.send('Page.printToPDF', {
      preferCSSPageSize: true,
      printBackground: true,
      marginTop: 0,
      marginBottom: 0,
      marginLeft: 0,
      marginRight: 0,
    });
    await session.detach();
    return { pdf: Buffer.from(data, 'base64'), sheets };
  }
}

// Runs in the page before its scripts (as a session's beforeLoad): the run
// of the engine the page makes answers `hold` ms late, or throws while
// window.kotenaFailRuns is set when `failWhenAsked`. (The engine's interface
// is the object with sheetSvg; the module beneath it is left alone.)
function wrapEngineRuns({ hold = 0, failWhenAsked = false }) {
  let value;
  Object.defineProperty(window, 'KotenaEngine', {
    configurable: true,
    set(factory) { value = factory; },
    get() {
      const factory = value;
      if (typeof factory !== 'function') return factory;
      return (...args) => Promise.resolve(factory(...args)).then((made) => {
        if (made && typeof made.sheetSvg === 'function') {
          const run = made.run.bind(made);
          made.run = (request) => {
            if (failWhenAsked && window.kotenaFailRuns) throw new Error('the engine stopped');
            if (!hold) return run(request);
            return new Promise((resolve) => {
              const result = run(request);
              setTimeout(() => resolve(result), hold);
            });
          };
        }
        return made;
      });
    },
  });
}

module.exports = { launchBrowser, PageSession, wrapEngineRuns };

if (require.main === module) {
  serveBrowser().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}
