// Lighthouse's mobile audit of the site: accessibility, best practices and SEO in full, and no
// layout shift. Performance varies with the machine's load and is left to lighthouse.mjs; the
// audits that stay failing (no source map for the .wasm, the page's scripts as written) are
// explained in docs/web.md.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { SITE } from './support/paths.js';
import { audit, failingAudits } from './support/lighthouse.js';

test('Lighthouse: accessibility, best practices and SEO score 100, with no layout shift', async (t) => {
  const lhr = await audit(SITE);
  const scores = Object.fromEntries(
    ['accessibility', 'best-practices', 'seo'].map((id) => [id, lhr.categories[id].score * 100]),
  );
  t.diagnostic(`performance ${lhr.categories.performance.score * 100}; failing: ${failingAudits(lhr).join('; ')}`);
  assert.deepEqual(scores, { accessibility: 100, 'best-practices': 100, seo: 100 });
  assert.equal(lhr.audits['cumulative-layout-shift'].numericValue, 0);
});
