// Lighthouse's mobile audit (a phone's screen, a slow network and CPU, simulated) of a built site,
// served from 127.0.0.1 compressed as a production server sends it, in Debian's Chromium.
import { launch } from 'chrome-launcher';
import lighthouse from 'lighthouse';

import { CHROMIUM_FLAGS } from './browser.js';
import { chromiumExecutable } from './paths.js';
import { serveSite } from './site.js';

// Answers Lighthouse's report (lhr) of the four scored categories.
export async function audit(folder) {
  const site = await serveSite(folder, { compress: true });
  try {
    const chrome = await launch({
      chromePath: chromiumExecutable(),
      // Chromium will not start as root with its sandbox; Playwright turns it off itself, and
      // chrome-launcher must be told.
      chromeFlags: [
        '--headless=new',
        ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
        ...CHROMIUM_FLAGS,
      ],
    });
    try {
      const result = await lighthouse(site.url, {
        port: chrome.port,
        output: 'json',
        logLevel: 'error',
        onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
      });
      return result.lhr;
    } finally {
      await chrome.kill();
    }
  } finally {
    await site.close();
  }
}

// The audits that fail (below 90 of 100), as "id: title".
export function failingAudits(lhr) {
  return Object.values(lhr.audits)
    .filter((a) => a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== 'informative')
    .map((a) => `${a.id}: ${a.title}${a.displayValue ? ` (${a.displayValue})` : ''}`);
}
