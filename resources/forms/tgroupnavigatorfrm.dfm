object GroupNavigatorFrm: TGroupNavigatorFrm
  Caption = 'Pregled skupin'
  BorderStyle = bsDialog
  BorderIcons = [biSystemMenu]
  ClientWidth = 274
  ClientHeight = 170
  OnHide = FormHide
  OnShow = FormShow
  object BtnFirst: TSpeedButton
    Left = 0
    Top = 0
    Width = 23
    Height = 22
    Caption = '|<'
    OnClick = BtnFirstClick
  end
  object BtnPrev: TSpeedButton
    Left = 24
    Top = 0
    Width = 23
    Height = 22
    Caption = '<'
    Hint = 'Prejšnja'
    ShowHint = True
    OnClick = BtnPrevClick
  end
  object GroupL: TLabel
    Left = 48
    Top = 5
    Width = 80
    Alignment = taCenter
    AutoSize = False
    Caption = '-'
  end
  object TrackBar1: TTrackBar
    Left = 47
    Top = -2
    Width = 80
    Height = 25
    Visible = False
    Max = 4
    Position = 4
    OnChange = TrackBar1Change
  end
  object BtnNext: TSpeedButton
    Left = 128
    Top = 0
    Width = 23
    Height = 22
    Caption = '>'
    Hint = 'Naslednja'
    ShowHint = True
    OnClick = BtnNextClick
  end
  object BtnLast: TSpeedButton
    Left = 152
    Top = 0
    Width = 23
    Height = 22
    Caption = '>|'
    OnClick = BtnLastClick
  end
  object PlayBtn: TBitBtn
    Left = 183
    Top = 0
    Width = 25
    Height = 25
    Hint = 'Animiraj/Ustavi'
    ShowHint = True
    OnClick = PlayBtnClick
  end
  object DetailBtn: TBitBtn
    Left = 215
    Top = 0
    Width = 25
    Height = 25
    Caption = '>>'
    OnClick = DetailBtnClick
  end
  object BitBtn1: TBitBtn
    Left = 247
    Top = 0
    Width = 25
    Height = 25
    Caption = 'X'
    Cancel = True
    OnClick = BitBtn1Click
  end
  object Label3: TLabel
    Left = 0
    Top = 40
    Caption = 'Nova stran'
  end
  object PageNameE: TEdit
    Left = 8
    Top = 55
    Width = 65
    Height = 21
    Text = 'Stran 1'
  end
  object BitBtn7: TBitBtn
    Left = 80
    Top = 32
    Width = 92
    Height = 22
    Caption = 'Prazna stran'
    Action = CreateEmptyPageAction
  end
  object BitBtn8: TBitBtn
    Left = 80
    Top = 56
    Width = 92
    Height = 22
    Caption = 'Kopija strani'
    Font.Style = [fsBold]
    Action = CreateCopyPageAction
  end
  object BitBtn9: TBitBtn
    Left = 80
    Top = 80
    Width = 92
    Height = 22
    Caption = 'Referenčna kopija'
    Font.Name = 'Arial'
    Font.Height = -10
    Action = CreateReferencePageAction
  end
  object LoopCheck: TCheckBox
    Left = 8
    Top = 104
    Width = 160
    Caption = 'Ponavljaj animacijo'
    OnClick = LoopCheckClick
  end
  object ThroughAllCheck: TCheckBox
    Left = 8
    Top = 120
    Width = 160
    Caption = 'Čez vse skupine'
    Action = ThroughAllAction
  end
  object Label1: TLabel
    Left = 8
    Top = 147
    Caption = 'Hitrost animacije [s]:'
  end
  object Edit1: TEdit
    Left = 120
    Top = 144
    Width = 50
    Height = 21
    OnChange = Edit1Change
    OnExit = Edit1Exit
  end
  object BitBtn2: TBitBtn
    Left = 176
    Top = 32
    Width = 96
    Height = 25
    Caption = 'Zaščita...'
    OnClick = BitBtn2Click
  end
  object BitBtn4: TBitBtn
    Left = 176
    Top = 61
    Width = 96
    Height = 25
    Caption = 'Skupine...'
    OnClick = BitBtn4Click
  end
  object BitBtn6: TBitBtn
    Left = 176
    Top = 91
    Width = 96
    Height = 25
    Caption = 'Privzete lastnosti...'
    Font.Name = 'Arial'
    Font.Height = -10
    OnClick = BitBtn6Click
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 1000
    OnTimer = Timer1Timer
  end
  object ActionList1: TActionList
    object CreateEmptyPageAction: TAction
      Caption = 'Prazna stran'
      OnExecute = CreateEmptyPageActionExecute
    end
    object CreateCopyPageAction: TAction
      Caption = 'Kopija strani'
      OnExecute = CreateCopyPageActionExecute
    end
    object CreateReferencePageAction: TAction
      Caption = 'Referenčna kopija'
      OnExecute = CreateReferencePageActionExecute
    end
    object ThroughAllAction: TAction
      Caption = 'Čez vse skupine'
      OnExecute = ThroughAllActionExecute
    end
  end
  object ActionList2: TActionList
    object GrowShrinkAction: TAction
      ShortCut = 116
      OnExecute = GrowShrinkActionExecute
    end
  end
end
