object PreviewForm: TPreviewForm
  Caption = 'Predogled'
  BorderStyle = bsSizeToolWin
  KeyPreview = True
  Position = poScreenCenter
  ClientWidth = 200
  ClientHeight = 200
  OnKeyPress = FormKeyPress
  object Panel: TPanel
    Align = alClient
    BevelOuter = bvNone
    BorderWidth = 5
    Color = clWindow
    object Image: TImage
      Align = alClient
      Stretch = True
    end
  end
end
