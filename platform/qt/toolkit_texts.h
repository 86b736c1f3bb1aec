#pragma once
// The toolkit's own texts (file dialog labels, standard buttons) in the
// program's language, from the toolkit's Slovenian catalogue. Private to
// platform/qt.

#include <QTranslator>

namespace platform::qt {

class ToolkitTexts : public QTranslator {
 public:
  // Loads the catalogue from folder; false when there is none there, and
  // the toolkit then speaks English.
  bool Load(const QString& folder);

  // The catalogue shipped for Slovenian predates the standard buttons'
  // move to the platform theme: their texts are looked up under the
  // button box's context when the theme's has none. Texts of the print and
  // colour dialogs that it lacks have Slovenian words of their own here.
  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
};

}  // namespace platform::qt
