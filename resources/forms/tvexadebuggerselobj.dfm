object VexaDebuggerSelObj: TVexaDebuggerSelObj
  Caption = 'Prikaži objekte'
  BorderStyle = bsDialog
  ClientWidth = 343
  ClientHeight = 127
  Position = poScreenCenter
  OnShow = FormShow
  object Line: TCheckBox
    Left = 24
    Top = 8
    Width = 120
    Height = 17
    Caption = 'Črta'
    Checked = True
  end
  object Circle: TCheckBox
    Left = 24
    Top = 32
    Width = 120
    Height = 17
    Caption = 'Krog'
    Checked = True
  end
  object Ellipse: TCheckBox
    Left = 24
    Top = 56
    Width = 120
    Height = 17
    Caption = 'Elipsa'
    Checked = True
  end
  object Reference: TCheckBox
    Left = 24
    Top = 80
    Width = 120
    Height = 17
    Caption = 'Referenčna točka'
    Checked = True
  end
  object Block: TCheckBox
    Left = 24
    Top = 104
    Width = 120
    Height = 17
    Caption = 'Blok'
    Checked = True
  end
  object Text: TCheckBox
    Left = 152
    Top = 8
    Width = 120
    Height = 17
    Caption = 'Besedilo'
    Checked = True
  end
  object Dimension: TCheckBox
    Left = 152
    Top = 32
    Width = 120
    Height = 17
    Caption = 'Kota'
    Checked = True
  end
  object Symbol: TCheckBox
    Left = 152
    Top = 56
    Width = 120
    Height = 17
    Caption = 'Simbol'
    Checked = True
  end
  object Hatch: TCheckBox
    Left = 152
    Top = 80
    Width = 120
    Height = 17
    Caption = 'Šrafura'
    Checked = True
  end
  object ShowAll: TButton
    Left = 272
    Top = 8
    Width = 65
    Height = 25
    Caption = 'Prikaži vse'
    OnClick = ShowAllClick
  end
  object ShowNone: TButton
    Left = 272
    Top = 40
    Width = 65
    Height = 25
    Caption = 'Skrij vse'
    OnClick = ShowNoneClick
  end
  object OK: TButton
    Left = 272
    Top = 96
    Width = 65
    Height = 25
    Caption = 'Zapri'
    Default = True
    Cancel = True
    ModalResult = mrOk
  end
end
