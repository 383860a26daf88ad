/*
 * Turns numeric ids into language keys: 62 looks up TRANS_62.
 */
#include "core/texts.h"

#include "localization/language_data_load.h"

std::string Text(int id) { return LanguageDataLoad::Text("TRANS_" + std::to_string(id)); }
