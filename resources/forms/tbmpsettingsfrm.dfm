object BmpSettingsFrm: TBmpSettingsFrm
  Caption = 'Nastavitve bitne slike'
  BorderStyle = bsDialog
  Width = 225
  Height = 202
  Position = poScreenCenter
  ActiveControl = WidthE
  OnCloseQuery = FormCloseQuery
  object Label1: TLabel
    Left = 16
    Top = 20
    Caption = 'Širina :'
  end
  object Label2: TLabel
    Left = 16
    Top = 44
    Caption = 'Višina :'
  end
  object WidthE: TEdit
    Left = 56
    Top = 16
    Width = 113
    Height = 21
    OnChange = OnChange_IntValidator
    OnExit = WidthEExit
  end
  object HeightE: TEdit
    Left = 56
    Top = 40
    Width = 113
    Height = 21
    OnChange = OnChange_IntValidator
    OnExit = HeightEExit
  end
  object AspectRatioCheck: TCheckBox
    Left = 40
    Top = 72
    Width = 145
    Caption = 'Ohrani razmerje'
    Checked = True
    Enabled = False
  end
  object Button1: TButton
    Left = 24
    Top = 128
    Caption = 'V redu'
    Default = True
    ModalResult = mrOk
  end
  object Button2: TButton
    Left = 120
    Top = 128
    Caption = 'Prekliči'
    Cancel = True
    ModalResult = mrCancel
    OnClick = Button2Click
  end
end
