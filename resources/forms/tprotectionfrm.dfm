object ProtectionFrm: TProtectionFrm
  Caption = 'Zaščita'
  BorderStyle = bsDialog
  ClientWidth = 371
  ClientHeight = 227
  Position = poScreenCenter
  OnCloseQuery = FormCloseQuery
  OnShow = FormShow
  object Panel1: TPanel
    Align = alRight
    Width = 88
    BevelOuter = bvNone
    TabOrder = 1
    object OkBtn: TButton
      Left = 8
      Top = 32
      Width = 75
      Height = 25
      Caption = 'V redu'
      Default = True
      ModalResult = mrOk
    end
    object CancelBtn: TButton
      Left = 8
      Top = 72
      Width = 75
      Height = 25
      Caption = 'Prekliči'
      Cancel = True
      ModalResult = mrCancel
    end
  end
  object PageControl1: TPageControl
    Align = alClient
    object DwgProtTab: TTabSheet
      Caption = 'Risba'
      object DUnprotectRB: TRadioButton
        Left = 8
        Top = 24
        Width = 241
        Height = 17
        Caption = 'Dovoli urejanje risbe'
        Checked = True
        OnClick = ProtectRBClick
      end
      object DProtectRB: TRadioButton
        Left = 8
        Top = 48
        Width = 241
        Height = 17
        Caption = 'Zaščiti risbo - samo ogled'
        OnClick = ProtectRBClick
      end
      object DOldL: TLabel
        Left = 8
        Top = 76
        Width = 121
        Height = 13
        AutoSize = False
        Alignment = taRightJustify
        Caption = 'Staro geslo :'
      end
      object DStaroE: TEdit
        Left = 136
        Top = 72
        Width = 121
        Height = 21
        PasswordChar = '*'
      end
      object DNew1L: TLabel
        Left = 8
        Top = 108
        Width = 121
        Height = 13
        AutoSize = False
        Alignment = taRightJustify
        Caption = 'Novo geslo :'
      end
      object DNovo1E: TEdit
        Left = 136
        Top = 104
        Width = 121
        Height = 21
        PasswordChar = '+'
        Enabled = False
      end
      object DNew2L: TLabel
        Left = 8
        Top = 140
        Width = 121
        Height = 13
        AutoSize = False
        Alignment = taRightJustify
        Caption = 'Ponovi novo geslo :'
      end
      object DNovo2E: TEdit
        Left = 136
        Top = 136
        Width = 121
        Height = 21
        PasswordChar = '+'
        Enabled = False
      end
    end
    object SetProtTab: TTabSheet
      Caption = 'Nastavitve'
      object SUnprotectRB: TRadioButton
        Left = 8
        Top = 24
        Width = 241
        Height = 17
        Caption = 'Dovoli shranjevanje privzetih nastavitev'
        Checked = True
        OnClick = ProtectRBClick
      end
      object SProtectRB: TRadioButton
        Left = 8
        Top = 48
        Width = 241
        Height = 17
        Caption = 'Zaščiti shranjevanje privzetih nastavitev'
        OnClick = ProtectRBClick
      end
      object SOldL: TLabel
        Left = 8
        Top = 76
        Width = 121
        Height = 13
        AutoSize = False
        Alignment = taRightJustify
        Caption = 'Staro geslo :'
      end
      object SStaroE: TEdit
        Left = 136
        Top = 72
        Width = 121
        Height = 21
        PasswordChar = '*'
      end
      object SNew1L: TLabel
        Left = 8
        Top = 108
        Width = 121
        Height = 13
        AutoSize = False
        Alignment = taRightJustify
        Caption = 'Novo geslo :'
      end
      object SNovo1E: TEdit
        Left = 136
        Top = 104
        Width = 121
        Height = 21
        PasswordChar = '+'
        Enabled = False
      end
      object SNew2L: TLabel
        Left = 8
        Top = 140
        Width = 121
        Height = 13
        AutoSize = False
        Alignment = taRightJustify
        Caption = 'Ponovi novo geslo :'
      end
      object SNovo2E: TEdit
        Left = 136
        Top = 136
        Width = 121
        Height = 21
        PasswordChar = '+'
        Enabled = False
      end
    end
  end
end
