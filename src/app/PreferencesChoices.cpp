/*
 * Maps a separator character to its dialog choice and back. Both switches must hold the same
 * pairs: ';' gives Semicolon, and Semicolon must give ';' again.
 */
#include "app/PreferencesChoices.h"

namespace corvella {

PreferencesChoices::Separator PreferencesChoices::SeparatorChoice(char separator) {
  switch (separator) {
    case ',': return Comma;
    case ';': return Semicolon;
    case '|': return Pipe;
    case '\t': return Tab;
    default: return Other;
  }
}

char PreferencesChoices::SeparatorOfChoice(Separator choice, char typed) {
  switch (choice) {
    case Comma: return ',';
    case Semicolon: return ';';
    case Pipe: return '|';
    case Tab: return '\t';
    case Other: break;
  }
  return typed;
}

}  // namespace corvella
