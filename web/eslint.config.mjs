// ESLint for every JavaScript file of the tree (scripts/check-format.sh runs it from the top folder):
// its recommended rules, with the globals of where each file runs.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['build*/**', '**/node_modules/**'] },
  js.configs.recommended,
  {
    files: ['**/*.js', '**/*.mjs'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'module', globals: globals.node },
  },
  { files: ['web/site/*.js'], languageOptions: { globals: globals.browser } },
  { files: ['web/site/sw.js'], languageOptions: { sourceType: 'script', globals: globals.serviceworker } },
  // Functions that run in the page through playwright's evaluate, axe-core's among them.
  {
    files: ['web/tests/**', 'bench/web/**'],
    languageOptions: { globals: { ...globals.node, ...globals.browser, axe: 'readonly' } },
  },
];
