object AboutForm: TAboutForm
  Caption = 'O programu'
  BorderStyle = bsDialog
  ClientWidth = 273
  ClientHeight = 189
  Position = poScreenCenter
  ShowHint = True
  Font.Name = 'MS Sans Serif'
  Font.Size = 8
  OnCreate = FormInit
  OnShow = FormShow
  object Panel1: TPanel
    Left = 16
    Top = 8
    Width = 241
    Height = 113
    BevelOuter = bvLowered
    object Label1: TLabel
      Left = 8
      Top = 8
      Caption = 'vexaCAD'
      Font.Style = [fsBold]
    end
    object Label2: TLabel
      Left = 56
      Top = 8
      Caption = 'v2.5 SP3'
    end
    object Image1: TImage
      Left = 201
      Top = 8
      Width = 32
      Height = 32
      Stretch = True
    end
    object Label3: TLabel
      Left = 8
      Top = 32
      Caption = 'Splet:'
    end
    object Label6: TLabel
      Left = 104
      Top = 32
      Caption = 'vexacad.example'
      Hint = 'https://vexacad.example/'
      Cursor = crHandPoint
      Font.Color = clBlue
      Font.Style = [fsUnderline]
      OnClick = Label6Click
    end
    object Label4: TLabel
      Left = 8
      Top = 48
      Caption = 'E-pošta:'
    end
    object Label7: TLabel
      Left = 104
      Top = 48
      Caption = 'info@vexacad.example'
      Hint = 'mailto:info@vexacad.example'
      Cursor = crHandPoint
      Font.Color = clBlue
      Font.Style = [fsUnderline]
      OnClick = Label6Click
    end
    object Label5: TLabel
      Left = 8
      Top = 80
      Caption = 'Risanje za vsakogar'
    end
  end
  object Label8: TLabel
    Left = 16
    Top = 127
    Caption = 'Program:'
  end
  object lAppDate: TLabel
    Left = 64
    Top = 127
    Caption = 'APP_DATE'
  end
  object Label9: TLabel
    Left = 152
    Top = 127
    Caption = 'Okolje:'
  end
  object lDllDate: TLabel
    Left = 192
    Top = 127
    Caption = 'DLL_DATE'
  end
  object Button1: TButton
    Left = 99
    Top = 152
    Caption = 'V redu'
    Default = True
    Cancel = True
    ModalResult = mrOk
  end
end
