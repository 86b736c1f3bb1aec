object TestForm: TBadTestForm
  Caption = 'Napačna'
  BorderStyle = bsDialog
  ClientWidth = 320
  ClientHeight = 200
  Position = poScreenCenter
  ActiveControl = NameE
  OnShow = FormShow
  OnCloseQuery = FormCloseQuery
  object Side: TPanel
    Align = alRight
    Width = 88
    BevelOuter = bvNone
    object OkBtn: TButton
      Left = 8
      Top = 32
      Caption = 'V redu'
      Default = True
      ModalResult = mrOk
    end
    object CancelBtn: TButton
      Left = 8
      Top = 72
      Caption = 'Prekliči'
      Cancel = True
      ModalResult = mrCancel
    end
  end
  object Pages: TPageControl
    Align = alClient
    object FirstTab: TTabSheet
      Caption = 'Prvi'
      object NameE: TEdit
        Left = 8
        Top = 8
        OnChange = NoSuchHandler
        OnExit = NameEExit
      end
      object OneRB: TRadioButton
        Left = 8
        Top = 40
        Caption = 'Ena'
        Checked = True
        OnClick = RadioClick
      end
      object TwoRB: TRadioButton
        Left = 8
        Top = 64
        Caption = 'Dva'
        OnClick = RadioClick
      end
    end
    object SecondTab: TTabSheet
      Caption = 'Drugi'
      object Track: TTrackBar
        Left = 8
        Top = 8
        Max = 20
        OnChange = TrackChange
      end
    end
  end
end
