object VexaDebuggerForm: TVexaDebuggerForm
  Caption = 'Objekti'
  BorderStyle = bsSizeable
  ClientWidth = 146
  ClientHeight = 300
  Position = poScreenCenter
  OnClick = FormClick
  object Panel1: TPanel
    Align = alTop
    Height = 49
    BevelOuter = bvNone
    OnClick = FormClick
    object CloseButton: TSpeedButton
      Left = 8
      Top = 2
      Width = 25
      Height = 25
      Caption = 'X'
      OnClick = CloseButtonClick
    end
    object RefreshButton: TSpeedButton
      Left = 40
      Top = 2
      Width = 25
      Height = 25
      Caption = 'R'
      OnClick = RefreshButtonClick
    end
    object GoFirst: TSpeedButton
      Left = 8
      Top = 28
      Width = 17
      Height = 17
      Caption = '|<'
      OnClick = GoFirstClick
    end
    object GoPrev: TSpeedButton
      Left = 28
      Top = 28
      Width = 17
      Height = 17
      Caption = '<'
      OnClick = GoPrevClick
    end
    object GoNext: TSpeedButton
      Left = 44
      Top = 28
      Width = 17
      Height = 17
      Caption = '>'
      OnClick = GoNextClick
    end
    object GoLast: TSpeedButton
      Left = 64
      Top = 28
      Width = 17
      Height = 17
      Caption = '>|'
      OnClick = GoLastClick
    end
  end
  object Panel2: TPanel
    Align = alRight
    Width = 29
    BevelOuter = bvNone
    object FirstButton: TSpeedButton
      Left = 2
      Top = 4
      Width = 25
      Height = 25
      Caption = '^^'
      OnClick = FirstButtonClick
    end
    object UpButton: TSpeedButton
      Left = 2
      Top = 32
      Width = 25
      Height = 25
      Caption = '^'
      OnClick = UpButtonClick
    end
    object DownButton: TSpeedButton
      Left = 2
      Top = 56
      Width = 25
      Height = 25
      Caption = 'v'
      OnClick = DownButtonClick
    end
    object LastButton: TSpeedButton
      Left = 2
      Top = 84
      Width = 25
      Height = 25
      Caption = 'vv'
      OnClick = LastButtonClick
    end
    object ExplodeButton: TSpeedButton
      Left = 2
      Top = 112
      Width = 25
      Height = 25
      Caption = '<>'
      OnClick = ExplodeButtonClick
    end
    object BlockButton: TSpeedButton
      Left = 2
      Top = 136
      Width = 25
      Height = 25
      Caption = '[]'
      OnClick = BlockButtonClick
    end
    object VisibleButton: TSpeedButton
      Left = 2
      Top = 164
      Width = 25
      Height = 25
      Caption = '?'
      OnClick = VisibleButtonClick
    end
    object PickButton: TSpeedButton
      Left = 2
      Top = 200
      Width = 25
      Height = 25
      Caption = '+'
      OnClick = PickButtonClick
    end
  end
  object Timer: TTimer
    Enabled = False
    Interval = 1
    OnTimer = TimerTimer
  end
end
