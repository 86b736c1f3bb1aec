object PwdCheckFrm: TPwdCheckFrm
  Caption = 'Preverjanje gesla'
  BorderStyle = bsDialog
  Width = 225
  Height = 159
  Position = poScreenCenter
  ActiveControl = PwdE
  OnCloseQuery = FormCloseQuery
  object Label1: TLabel
    Left = 16
    Top = 16
    Caption = 'Vnesite geslo:'
  end
  object PwdE: TEdit
    Left = 16
    Top = 32
    Width = 185
    Height = 21
    PasswordChar = '*'
  end
  object Button1: TButton
    Left = 24
    Top = 80
    Caption = 'V redu'
    Default = True
    ModalResult = mrOk
  end
  object Button2: TButton
    Left = 120
    Top = 80
    Caption = 'Prekliči'
    Cancel = True
    ModalResult = mrCancel
  end
end
