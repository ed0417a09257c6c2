// Opens a report page in headless Chromium (Debian's, or the one that
// ZVK_CHROMIUM names) with a profile folder of the caller's, lets nothing
// but the page itself load, takes a screenshot of the whole page and
// prints what the browser shows, one fact a line:
//   console <type> <text>        each message of the console, and page errors
//   request <url>                each request the page made
//   chart <id> <bars> <labels> <marks> <markers> <width> <height>
//   empty <id>                   a chart shown as its empty text
//   total <band|total> <cw> <ssb> <points> <mults>
//   value <id> <text>            final-score, qso-lines
// Usage: node check.js PAGE.html SCREENSHOT.png PROFILE_FOLDER
'use strict';
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');

function chromiumPath() {
  if (process.env.ZVK_CHROMIUM) return process.env.ZVK_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

async function main() {
  const [page_file, screenshot, profile] = process.argv.slice(2);
  const page_url = 'file://' + path.resolve(page_file);
  // Without the background services Chromium tries no connection of its own.
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    viewport: { width: 1100, height: 900 },
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const out = [];
  try {
    const page = context.pages()[0] || await context.newPage();
    page.on('console', (m) => out.push(`console ${m.type()} ${m.text()}`));
    page.on('pageerror', (e) => out.push(`console pageerror ${e.message}`));
    await context.route('**/*', (route) => {
      const url = route.request().url();
      out.push(`request ${url}`);
      return url === page_url ? route.continue() : route.abort();
    });
    await page.goto(page_url, { waitUntil: 'load' });
    const facts = await page.evaluate(() => {
      const lines = [];
      for (const svg of document.querySelectorAll('svg.chart')) {
        const box = svg.getBoundingClientRect();
        lines.push(['chart', svg.id, svg.querySelectorAll('g.bar').length,
                    svg.querySelectorAll('text.bar-label').length, svg.querySelectorAll('rect.mark').length,
                    svg.querySelectorAll('g.marker').length, Math.round(box.width), Math.round(box.height)].join(' '));
      }
      for (const p of document.querySelectorAll('p.empty-chart')) lines.push(`empty ${p.id}`);
      for (const row of document.querySelectorAll('#totals tr.band-row, #totals tr#total-row')) {
        const cell = (name) => row.querySelector('td.' + name).textContent.trim();
        const name = row.id === 'total-row' ? 'total' : row.dataset.band;
        lines.push(['total', name, cell('cw'), cell('ssb'), cell('points'), cell('mults')].join(' '));
      }
      for (const id of ['final-score', 'qso-lines']) {
        const element = document.getElementById(id);
        lines.push(`value ${id} ${element ? element.textContent.trim() : '-'}`);
      }
      return lines;
    });
    out.push(...facts);
    await page.screenshot({ path: screenshot, fullPage: true });
  } finally {
    await context.close();
  }
  process.stdout.write(out.join('\n') + '\n');
}

main().catch((error) => {
  process.stderr.write(`check.js: ${error.stack || error}\n`);
  process.exit(1);
});
