// The page's tests in Firefox, driven over WebDriver BiDi.
process.env.SPIEL_BROWSER = 'firefox';
await import('./page.test.mjs');
