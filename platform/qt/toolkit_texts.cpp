/*
 * Extends the toolkit's translator with two fallbacks for the Slovenian catalogue. An empty answer
 * in the QPlatformTheme context is retried under QDialogButtonBox. An answer that is still empty
 * is looked up by its English source in a built-in table. Load picks the catalogue file that backs
 * the translator, and once it is installed the toolkit calls translate for each of its texts.
 */
#include "platform/qt/toolkit_texts.h"

#include <cstring>

namespace platform::qt {
namespace {

// Texts of the print and colour dialogs that the Slovenian catalogue lacks,
// by their English source (the same words in every context).
struct Missing {
  // Matched by exact byte comparison with the toolkit's source text, so spelling, punctuation and
  // the & mnemonic must agree exactly.
  const char* english;
  const char16_t* slovenian;
};
// Searched from the top and the first match wins, so a repeated English entry would never be
// reached.
constexpr Missing kMissing[] = {
    {"Write PDF file", u"Zapiši datoteko PDF"},
    {"Pages", u"Strani"},
    {"Page Set:", u"Nabor strani:"},
    {"All Pages", u"Vse strani"},
    {"Odd Pages", u"Lihe strani"},
    {"Even Pages", u"Sode strani"},
    {"Double Sided Printing", u"Obojestransko tiskanje"},
    {"Off", u"Izključeno"},
    {"Long side binding", u"Vezava ob daljši stranici"},
    {"Short side binding", u"Vezava ob krajši stranici"},
    {"Printer Properties", u"Lastnosti tiskalnika"},
    {"Job Options", u"Možnosti posla"},
    {"Page Layout", u"Postavitev strani"},
    {"Pages per sheet:", u"Strani na list:"},
    {"Page order:", u"Vrstni red strani:"},
    {"Left to Right, Top to Bottom", u"Od leve na desno, od zgoraj navzdol"},
    {"Left to Right, Bottom to Top", u"Od leve na desno, od spodaj navzgor"},
    {"Right to Left, Bottom to Top", u"Od desne na levo, od spodaj navzgor"},
    {"Right to Left, Top to Bottom", u"Od desne na levo, od zgoraj navzdol"},
    {"Bottom to Top, Left to Right", u"Od spodaj navzgor, od leve na desno"},
    {"Bottom to Top, Right to Left", u"Od spodaj navzgor, od desne na levo"},
    {"Top to Bottom, Left to Right", u"Od zgoraj navzdol, od leve na desno"},
    {"Top to Bottom, Right to Left", u"Od zgoraj navzdol, od desne na levo"},
    {"Job Control", u"Nadzor posla"},
    {"Job priority:", u"Prednost posla:"},
    {"Scheduled printing:", u"Časovno tiskanje:"},
    {"Print Immediately", u"Natisni takoj"},
    {"Hold Indefinitely", u"Zadrži do preklica"},
    {"Day (06:00 to 17:59)", u"Podnevi (06:00 do 17:59)"},
    {"Night (18:00 to 05:59)", u"Ponoči (18:00 do 05:59)"},
    {"Second Shift (16:00 to 23:59)", u"Druga izmena (16:00 do 23:59)"},
    {"Third Shift (00:00 to 07:59)", u"Tretja izmena (00:00 do 07:59)"},
    {"Weekend (Saturday to Sunday)", u"Konec tedna (sobota in nedelja)"},
    {"Specific Time", u"Ob določenem času"},
    {"Billing information:", u"Podatki za obračun:"},
    {"Banner Pages", u"Naslovne strani"},
    {"Start:", u"Začetek:"},
    {"End:", u"Konec:"},
    {"None", u"Brez"},
    {"Standard", u"Običajna"},
    {"Unclassified", u"Nerazvrščeno"},
    {"Confidential", u"Zaupno"},
    {"Classified", u"Tajno"},
    {"Secret", u"Strogo tajno"},
    {"Top Secret", u"Najvišja stopnja tajnosti"},
    {"Custom", u"Po meri"},
    {"Note", u"Opomba"},
    {"There are conflicts in some options. Please fix them.", u"Nekatere možnosti so v sporu. Popravite jih."},
    {"&Pick Screen Color", u"&Izberi barvo z zaslona"},
};

}  // namespace

// The || tries qt_sl only when qtbase_sl does not load, so false means neither file was found in
// folder.
bool ToolkitTexts::Load(const QString& folder) {
  // The split catalogue of newer releases first, the whole one otherwise.
  return load(QStringLiteral("qtbase_sl"), folder) || load(QStringLiteral("qt_sl"), folder);
}

QString ToolkitTexts::translate(const char* context, const char* sourceText, const char* disambiguation,
                               int n) const {
  // An empty string from the base class means the loaded catalogue has no entry for this context
  // and text.
  QString text = QTranslator::translate(context, sourceText, disambiguation, n);
  // The null check guards strcmp; only the theme's context gets the retry under the button box's
  // context.
  if (text.isEmpty() && context && std::strcmp(context, "QPlatformTheme") == 0) {
    text = QTranslator::translate("QDialogButtonBox", sourceText, disambiguation, n);
  }
  // Only beside a loaded catalogue: without one the toolkit speaks English.
  if (text.isEmpty() && sourceText && !isEmpty()) {
    // The table ignores context, disambiguation and n, so a source text listed here gets the same
    // words wherever it is asked for.
    for (const Missing& missing : kMissing) {
      if (std::strcmp(missing.english, sourceText) == 0) return QString::fromUtf16(missing.slovenian);
    }
  }
  // Still empty when nothing matched; the toolkit then shows its English source text.
  return text;
}

}  // namespace platform::qt
