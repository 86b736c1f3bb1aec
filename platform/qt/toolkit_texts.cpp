#include "platform/qt/toolkit_texts.h"

#include <cstring>

namespace platform::qt {

bool ToolkitTexts::Load(const QString& folder) {
  // The split catalogue of newer releases first, the whole one otherwise.
  return load(QStringLiteral("qtbase_sl"), folder) || load(QStringLiteral("qt_sl"), folder);
}

QString ToolkitTexts::translate(const char* context, const char* sourceText, const char* disambiguation,
                               int n) const {
  QString text = QTranslator::translate(context, sourceText, disambiguation, n);
  if (text.isEmpty() && context && std::strcmp(context, "QPlatformTheme") == 0) {
    text = QTranslator::translate("QDialogButtonBox", sourceText, disambiguation, n);
  }
  return text;
}

}  // namespace platform::qt
