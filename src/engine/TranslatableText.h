#pragma once
// Marks an English text that a person sees.  The core shows it exactly as written; the window
// program looks it up in its translations under the context given here ("Core") where it
// shows the text, and scripts/update-translations collects every marked text into the
// translations/*.ts files.  Never mark what is stored or exchanged.
#define CORVELLA_TEXT(context, text) text
