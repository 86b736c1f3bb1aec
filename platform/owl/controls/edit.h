#pragma once
// TEdit: an edit control of the framework, with an optional validator that
// checks typing and the whole text.

#include <memory>
#include <string>

#include "platform/owl/controls/static.h"
#include "platform/owl/validators.h"

namespace owl {

class TEdit : public TStatic {
 public:
  TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, size_t textLimit = 0,
        bool multiline = false);
  TEdit(TWindow* parent, int resourceId, size_t textLimit = 0);
  const char* GetClassName() override { return "Edit"; }

  bool IsModified() const;
  void ClearModify();
  void GetSelection(int& start, int& end) const;
  void SetSelection(int start, int end);
  // Replaces the selection.
  void Insert(const char* text);

  // The edit owns its validator.
  void SetValidator(TValidator* validator);
  TValidator* GetValidator() const { return validator_.get(); }
  // True when the text is valid; otherwise, with reportError, the
  // validator shows its message and the edit takes the focus.
  bool IsValid(bool reportError = false);

  bool CanClose() override;
  // Through the validator when it transfers, else the text buffer.
  size_t Transfer(void* buffer, TTransferDirection direction) override;
  size_t TransferAlignment() const override;

 protected:
  void SetupWindow() override;
  void EvChar(UINT key, UINT repeatCount, UINT flags);

 private:
  std::unique_ptr<TValidator> validator_;

  DECLARE_RESPONSE_TABLE(TEdit);
};

}  // namespace owl
