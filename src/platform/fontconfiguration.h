#pragma once

// The system's font configuration (fontconfig's files and caches on Linux)
// read on a thread of its own from the start of main, while the application
// object and the installation are set up: read by the first text laid out,
// it held the first window and the account check several milliseconds on the
// UI thread. Where fonts are not configured that way, both do nothing.
void startReadingFontConfiguration();
// Returns once it is read; called before the first text is laid out.
void waitForFontConfiguration();
