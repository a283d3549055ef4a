// Where the tests find what they run: the built site, the headless driver and Chromium. Each can
// be overridden from the environment, for a build or a browser kept elsewhere.
import { accessSync, constants } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const REPOSITORY = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

export const SITE = process.env.QUINTERRA_SITE ?? path.join(REPOSITORY, 'build/web');

export const DRIVER =
  process.env.QUINTERRA_PROGRAM ?? path.join(REPOSITORY, 'build/default/src/app/quinterra');

// Pictures of failed comparisons, for a person to look at.
export const FAILURES = path.join(REPOSITORY, 'build/web-test-failures');

function executable(file) {
  try {
    accessSync(file, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

// Debian's chromium (a script that starts the browser with the distribution's settings).
export function chromiumExecutable() {
  if (process.env.QUINTERRA_CHROMIUM) {
    return process.env.QUINTERRA_CHROMIUM;
  }
  for (const directory of (process.env.PATH ?? '').split(path.delimiter)) {
    const candidate = path.join(directory, 'chromium');
    if (directory && executable(candidate)) {
      return candidate;
    }
  }
  throw new Error("no chromium on PATH (install Debian's chromium, or set QUINTERRA_CHROMIUM)");
}
