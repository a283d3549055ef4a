// Lighthouse's figures for the built site (not a test: numbers for people to read; the browser
// tests check the accessibility, best practices and SEO audits). Build the site first (bash
// scripts/web.sh), then, in tests/web after npm ci:
//   node lighthouse.mjs [SITE]
// It prints the four category scores, the layout shift and every audit that fails.
import { SITE } from './support/paths.js';
import { audit, failingAudits } from './support/lighthouse.js';

const lhr = await audit(process.argv[2] ?? SITE);
for (const category of Object.values(lhr.categories)) {
  console.log(`${category.title}: ${Math.round(category.score * 100)}`);
}
console.log(`Cumulative layout shift: ${lhr.audits['cumulative-layout-shift'].numericValue}`);
for (const line of failingAudits(lhr)) {
  console.log(`  failing: ${line}`);
}
