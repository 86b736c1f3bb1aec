object SettingsFrm: TSettingsFrm
  Caption = 'Nastavitve'
  BorderStyle = bsDialog
  ClientWidth = 503
  ClientHeight = 393
  Position = poScreenCenter
  OnShow = FormShow
  object BottomPanel: TPanel
    Align = alBottom
    Height = 41
    BevelOuter = bvNone
    TabOrder = 1
      object Button12: TButton
        Left = 8
        Top = 8
        Width = 92
        Height = 25
        Caption = '&Shrani privzeto'
        OnClick = IniCommitActionExecute
      end
      object Button13: TButton
        Left = 106
        Top = 8
        Width = 92
        Height = 25
        Caption = '&Preberi privzeto'
        OnClick = IniRevertActionExecute
      end
      object Button10: TButton
        Left = 256
        Top = 8
        Width = 75
        Height = 25
        Caption = 'V redu'
        Default = True
        OnClick = OkClick
      end
      object Button11: TButton
        Left = 336
        Top = 8
        Width = 75
        Height = 25
        Caption = 'Prekliči'
        Cancel = True
        ModalResult = mrCancel
      end
      object Button7: TButton
        Left = 416
        Top = 8
        Width = 75
        Height = 25
        Caption = 'Uporabi'
        OnClick = ApplyActionExecute
      end
  end
  object PageControl1: TPageControl
    Align = alClient
    object GeneralTab: TTabSheet
      Caption = 'Splošno'
      object DescrL: TLabel
        Left = 8
        Top = 12
        Width = 160
        Height = 13
        Caption = '&Opis risbe:'
      end
      object DescrE: TEdit
        Left = 176
        Top = 8
        Width = 305
        Height = 21
      end
      object BkColorGroup: TGroupBox
        Left = 8
        Top = 36
        Width = 473
        Height = 45
        Caption = '&Barva ozadja'
      object BkColorDefaultCheck: TRadioButton
        Left = 8
        Top = 18
        Width = 100
        Height = 17
        Caption = 'Privzeta'
        Checked = True
        OnClick = BkColorCheckClick
      end
      object BkColorUserdefinedCheck: TRadioButton
        Left = 168
        Top = 18
        Width = 100
        Height = 17
        Caption = 'Poljubna:'
        OnClick = BkColorCheckClick
      end
      object BkColorBtn: TColorBtn
        Left = 280
        Top = 14
        Width = 57
        Height = 25
        Caption = '>>>'
        Color = clSilver
        OnClick = ColorBtnClick
      end
      end
      object SelColorL: TLabel
        Left = 8
        Top = 96
        Width = 160
        Height = 13
        Caption = 'Barva &izbire:'
      end
      object SelColorBtn: TColorBtn
        Left = 176
        Top = 88
        Width = 57
        Height = 25
        Color = 65280
        OnClick = ColorBtnClick
      end
      object MoveColorL: TLabel
        Left = 8
        Top = 124
        Width = 160
        Height = 13
        Caption = 'Barva &premika:'
      end
      object MoveColorBtn: TColorBtn
        Left = 176
        Top = 116
        Width = 57
        Height = 25
        Color = 16776960
        OnClick = ColorBtnClick
      end
      object DwgOriginXL: TLabel
        Left = 8
        Top = 152
        Width = 160
        Height = 13
        Caption = 'Izhodišče risbe &X:'
      end
      object DwgOriginXE: TEdit
        Left = 176
        Top = 148
        Width = 97
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object DwgOriginYL: TLabel
        Left = 8
        Top = 176
        Width = 160
        Height = 13
        Caption = 'Izhodišče risbe &Y:'
      end
      object DwgOriginYE: TEdit
        Left = 176
        Top = 172
        Width = 97
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object DwgSizeXL: TLabel
        Left = 8
        Top = 200
        Width = 160
        Height = 13
        Caption = 'Velikost risbe &X:'
      end
      object DwgSizeXE: TEdit
        Left = 176
        Top = 196
        Width = 97
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object DwgSizeYL: TLabel
        Left = 8
        Top = 224
        Width = 160
        Height = 13
        Caption = 'Velikost risbe &Y:'
      end
      object DwgSizeYE: TEdit
        Left = 176
        Top = 220
        Width = 97
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object AutosaveL: TLabel
        Left = 8
        Top = 252
        Width = 160
        Height = 13
        Caption = 'Samodejno &shranjevanje:'
      end
      object AutosaveE: TEdit
        Left = 176
        Top = 248
        Width = 97
        Height = 21
        OnChange = OnChange_IntValidator
      end
      object BackupCheck: TCheckBox
        Left = 8
        Top = 276
        Width = 220
        Height = 17
        Caption = 'Varnostne kopije (*.bak):'
      end
    end
    object PathsTab: TTabSheet
      Caption = 'Imeniki'
      object DwgDirL: TLabel
        Left = 8
        Top = 12
        Width = 160
        Height = 13
        Caption = 'Imenik &slik:'
      end
      object DwgDirE: TDirectoryEdit
        Left = 176
        Top = 8
        Width = 305
        Height = 21
      end
      object SymDirL: TLabel
        Left = 8
        Top = 40
        Width = 160
        Height = 13
        Caption = 'Imenik si&mbolov:'
      end
      object SymDirE: TDirectoryEdit
        Left = 176
        Top = 36
        Width = 305
        Height = 21
      end
      object TplDirL: TLabel
        Left = 8
        Top = 68
        Width = 160
        Height = 13
        Caption = 'Imenik &predlog:'
      end
      object TplDirE: TDirectoryEdit
        Left = 176
        Top = 64
        Width = 305
        Height = 21
      end
      object DefTplFileL: TLabel
        Left = 8
        Top = 96
        Width = 160
        Height = 13
        Caption = 'Privzeta pre&dloga:'
      end
      object DefTplFileE: TFilenameEdit
        Left = 176
        Top = 92
        Width = 305
        Height = 21
        Filter = 'vexaCAD predloge (*.tpl)|*.tpl|Vse datoteke (*.*)|*.*'
        DialogTitle = 'Privzeta predloga'
      end
      object InetHomeSiteL: TLabel
        Left = 8
        Top = 124
        Width = 160
        Height = 13
        Caption = '&Domača stran:'
      end
      object InetHomeSiteE: TEdit
        Left = 176
        Top = 120
        Width = 305
        Height = 21
      end
    end
    object TextFontTab: TTabSheet
      Caption = 'Pisava'
      object FontL: TLabel
        Left = 8
        Top = 12
        Width = 160
        Height = 13
        Caption = 'Pisava:'
      end
      object FontsLB: TListBox
        Left = 8
        Top = 24
        Width = 160
        Height = 280
        Sorted = True
      end
      object CHeightL: TLabel
        Left = 176
        Top = 28
        Width = 160
        Height = 13
        Caption = 'Višina črk:'
      end
      object CHeightE: TEdit
        Left = 176
        Top = 40
        Width = 97
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object LDistL: TLabel
        Left = 176
        Top = 68
        Width = 160
        Height = 13
        Caption = 'Razmik med vrstami:'
      end
      object LDistE: TEdit
        Left = 176
        Top = 80
        Width = 97
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object AlignL: TLabel
        Left = 176
        Top = 108
        Width = 160
        Height = 13
        Caption = 'Poravnava:'
      end
      object AlignCB: TComboBox
        Left = 176
        Top = 120
        Width = 145
        Height = 21
        Style = csDropDownList
        Items.Strings = (
          'Levo'
          'Desno'
          'Centrirano')
      end
      object DirL: TLabel
        Left = 176
        Top = 148
        Width = 160
        Height = 13
        Caption = 'Smer:'
      end
      object DirCB: TComboBox
        Left = 176
        Top = 160
        Width = 145
        Height = 21
        Style = csDropDownList
        Items.Strings = (
          'Vodoravno'
          'Navpično')
      end
      object ItalicsCheck: TCheckBox
        Left = 176
        Top = 188
        Width = 220
        Height = 17
        Caption = 'Kurzivno:'
      end
      object AddonsL: TLabel
        Left = 176
        Top = 208
        Width = 160
        Height = 13
        Caption = 'Dodatki:'
      end
      object AddonsCB: TComboBox
        Left = 176
        Top = 220
        Width = 145
        Height = 21
        Style = csDropDownList
        Items.Strings = (
          'Brez'
          'Podčrtano'
          'Nadčrtano'
          'Okvir')
      end
      object CWidthPL: TLabel
        Left = 176
        Top = 248
        Width = 160
        Height = 13
        Caption = 'Širina znakov v % višine:'
      end
      object CWidthPE: TEdit
        Left = 376
        Top = 244
        Width = 97
        Height = 21
        OnChange = OnChange_IntValidator
      end
      object CDistPL: TLabel
        Left = 176
        Top = 272
        Width = 160
        Height = 13
        Caption = 'Razmik med znaki v % višine:'
      end
      object CDistPE: TEdit
        Left = 376
        Top = 268
        Width = 97
        Height = 21
        OnChange = OnChange_IntValidator
      end
      object ProportionalCheck: TCheckBox
        Left = 176
        Top = 296
        Width = 220
        Height = 17
        Caption = 'Proporcionalno:'
      end
    end
    object DimensionTab: TTabSheet
      Caption = 'Kote'
      object DecimalsL: TLabel
        Left = 8
        Top = 12
        Width = 160
        Height = 13
        Caption = 'Število &decimalnih mest:'
      end
      object DecimalsE: TEdit
        Left = 200
        Top = 8
        Width = 97
        Height = 21
        OnChange = OnChange_IntValidator
      end
      object CutZeroesCheck: TCheckBox
        Left = 8
        Top = 36
        Width = 220
        Height = 17
        Caption = '&Rezanje decimalnih ničel:'
      end
      object ArrowTypeL: TLabel
        Left = 8
        Top = 64
        Width = 160
        Height = 13
        Caption = '&Tip kotirnega znaka:'
      end
      object ArrowTypeCB: TComboBox
        Left = 200
        Top = 60
        Width = 145
        Height = 21
        Style = csDropDownList
        Items.Strings = (
          'Prazna puščica'
          'Polna puščica'
          'Črtica'
          'Krogec')
      end
      object ArrowSizeL: TLabel
        Left = 8
        Top = 92
        Width = 160
        Height = 13
        Caption = '&Velikost kotirnega znaka:'
      end
      object ArrowSizeE: TEdit
        Left = 200
        Top = 88
        Width = 97
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object GuideLTypeL: TLabel
        Left = 8
        Top = 120
        Width = 160
        Height = 13
        Caption = 'Tip &pomožnih črt:'
      end
      object GuideLTypeCB: TComboBox
        Left = 200
        Top = 116
        Width = 145
        Height = 21
        Style = csDropDownList
        Items.Strings = (
          'Do objekta'
          'Kratka')
      end
      object GuideLOverL: TLabel
        Left = 8
        Top = 148
        Width = 160
        Height = 13
        Caption = 'Po&daljšek pomožnih črt:'
      end
      object GuideLOverE: TEdit
        Left = 200
        Top = 144
        Width = 97
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object RefDimDistL: TLabel
        Left = 8
        Top = 176
        Width = 160
        Height = 13
        Caption = '&Odmik pri referenčnem kotiranju:'
      end
      object RefDimDistE: TEdit
        Left = 200
        Top = 172
        Width = 97
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object ScaleL: TLabel
        Left = 8
        Top = 204
        Width = 160
        Height = 13
        Caption = '&Merilo:'
      end
      object ScaleLeftE: TEdit
        Left = 200
        Top = 200
        Width = 57
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object ScaleColonL: TLabel
        Left = 262
        Top = 204
        Width = 160
        Height = 13
        Caption = ':'
      end
      object ScaleRightE: TEdit
        Left = 272
        Top = 200
        Width = 57
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object Button5: TButton
        Left = 200
        Top = 232
        Width = 75
        Height = 25
        Caption = 'Pisava...'
        OnClick = Button5Click
      end
    end
    object DimTextFontTab: TTabSheet
      Caption = 'Pisava kot'
      object DFontL: TLabel
        Left = 8
        Top = 12
        Width = 160
        Height = 13
        Caption = 'Pisava:'
      end
      object DFontsLB: TListBox
        Left = 8
        Top = 24
        Width = 160
        Height = 280
        Sorted = True
      end
      object DCHeightL: TLabel
        Left = 176
        Top = 28
        Width = 160
        Height = 13
        Caption = 'Višina črk:'
      end
      object DCHeightE: TEdit
        Left = 176
        Top = 40
        Width = 97
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object DLDistL: TLabel
        Left = 176
        Top = 68
        Width = 160
        Height = 13
        Caption = 'Razmik med vrstami:'
      end
      object DLDistE: TEdit
        Left = 176
        Top = 80
        Width = 97
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object DAlignL: TLabel
        Left = 176
        Top = 108
        Width = 160
        Height = 13
        Caption = 'Poravnava:'
      end
      object DAlignCB: TComboBox
        Left = 176
        Top = 120
        Width = 145
        Height = 21
        Style = csDropDownList
        Items.Strings = (
          'Levo'
          'Desno'
          'Centrirano')
      end
      object DDirL: TLabel
        Left = 176
        Top = 148
        Width = 160
        Height = 13
        Caption = 'Smer:'
      end
      object DDirCB: TComboBox
        Left = 176
        Top = 160
        Width = 145
        Height = 21
        Style = csDropDownList
        Items.Strings = (
          'Vodoravno'
          'Navpično')
      end
      object DItalicsCheck: TCheckBox
        Left = 176
        Top = 188
        Width = 220
        Height = 17
        Caption = 'Kurzivno:'
      end
      object DAddonsL: TLabel
        Left = 176
        Top = 208
        Width = 160
        Height = 13
        Caption = 'Dodatki:'
      end
      object DAddonsCB: TComboBox
        Left = 176
        Top = 220
        Width = 145
        Height = 21
        Style = csDropDownList
        Items.Strings = (
          'Brez'
          'Podčrtano'
          'Nadčrtano'
          'Okvir')
      end
      object DCWidthPL: TLabel
        Left = 176
        Top = 248
        Width = 160
        Height = 13
        Caption = 'Širina znakov v % višine:'
      end
      object DCWidthPE: TEdit
        Left = 376
        Top = 244
        Width = 97
        Height = 21
        OnChange = OnChange_IntValidator
      end
      object DCDistPL: TLabel
        Left = 176
        Top = 272
        Width = 160
        Height = 13
        Caption = 'Razmik med znaki v % višine:'
      end
      object DCDistPE: TEdit
        Left = 376
        Top = 268
        Width = 97
        Height = 21
        OnChange = OnChange_IntValidator
      end
      object DProportionalCheck: TCheckBox
        Left = 176
        Top = 296
        Width = 220
        Height = 17
        Caption = 'Proporcionalno:'
      end
    end
    object HatchTab: TTabSheet
      Caption = 'Šrafure'
      object HLinesL: TLabel
        Left = 8
        Top = 4
        Width = 160
        Height = 13
        Caption = 'Samo črte'
      end
      object HLWidthL: TLabel
        Left = 8
        Top = 20
        Width = 160
        Height = 13
        Caption = 'Debelina &črte:'
      end
      object HLWidthE: TEdit
        Left = 176
        Top = 16
        Width = 97
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object HLDistL: TLabel
        Left = 8
        Top = 44
        Width = 160
        Height = 13
        Caption = '&Razmik črt:'
      end
      object HLDistE: TEdit
        Left = 176
        Top = 40
        Width = 97
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object HLTypeL: TLabel
        Left = 8
        Top = 68
        Width = 160
        Height = 13
        Caption = 'Tip črte:'
      end
      object HLTypeCB: TComboBox
        Left = 176
        Top = 64
        Width = 145
        Height = 21
        Style = csDropDown
        Items.Strings = (
          'Polna'
          'Črtkana'
          'Pikčasta'
          'Črta/pika'
          'Črta/pika/pika')
      end
      object HBothL: TLabel
        Left = 8
        Top = 96
        Width = 160
        Height = 13
        Caption = 'Črte in simboli'
      end
      object HAngleL: TLabel
        Left = 8
        Top = 112
        Width = 160
        Height = 13
        Caption = '&Kot šrafiranja:'
      end
      object HAngleE: TEdit
        Left = 176
        Top = 108
        Width = 97
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object HOrgL: TLabel
        Left = 8
        Top = 136
        Width = 160
        Height = 13
        Caption = 'Izhodišče:  X:'
      end
      object HOrgXE: TEdit
        Left = 176
        Top = 132
        Width = 57
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object HOrgYL: TLabel
        Left = 240
        Top = 136
        Width = 160
        Height = 13
        Caption = 'Y:'
      end
      object HOrgYE: TEdit
        Left = 256
        Top = 132
        Width = 57
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object HRotateWithObjectCheck: TCheckBox
        Left = 8
        Top = 158
        Width = 220
        Height = 17
        Caption = 'Zasukaj z objektom'
      end
      object HSymbolsL: TLabel
        Left = 8
        Top = 184
        Width = 160
        Height = 13
        Caption = 'Samo simboli'
      end
      object HSDistXL: TLabel
        Left = 8
        Top = 200
        Width = 160
        Height = 13
        Caption = 'Razmik &X:'
      end
      object HSDistXE: TEdit
        Left = 176
        Top = 196
        Width = 57
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object HSDistYL: TLabel
        Left = 240
        Top = 200
        Width = 160
        Height = 13
        Caption = 'Razmik &Y:'
      end
      object HSDistYE: TEdit
        Left = 350
        Top = 196
        Width = 57
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object HSScaleXL: TLabel
        Left = 8
        Top = 224
        Width = 160
        Height = 13
        Caption = '&Faktor povečave X:'
      end
      object HSScaleXE: TEdit
        Left = 176
        Top = 220
        Width = 57
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object HSScaleYL: TLabel
        Left = 240
        Top = 224
        Width = 160
        Height = 13
        Caption = 'Fak&tor povečave Y:'
      end
      object HSScaleYE: TEdit
        Left = 350
        Top = 220
        Width = 57
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object HSAngleL: TLabel
        Left = 8
        Top = 248
        Width = 160
        Height = 13
        Caption = 'Kot si&mbola:'
      end
      object HSAngleE: TEdit
        Left = 176
        Top = 244
        Width = 97
        Height = 21
        OnChange = OnChange_DoubleValidator
      end
      object HSNameL: TLabel
        Left = 8
        Top = 272
        Width = 160
        Height = 13
        Caption = '&Ime simbola:'
      end
      object HSNameE: TEdit
        Left = 176
        Top = 268
        Width = 200
        Height = 21
        Enabled = False
        ReadOnly = True
        OnChange = OnChange_DoubleValidator
      end
      object SymbolBtn: TButton
        Left = 384
        Top = 266
        Width = 97
        Height = 25
        Caption = '&Simbol...'
        OnClick = SymbolBtnClick
      end
    end
    object OtherTab: TTabSheet
      Caption = 'Drugo'
      object Button1: TButton
        Left = 8
        Top = 8
        Width = 121
        Height = 25
        Caption = 'Barvna &paleta...'
        OnClick = Button1Click
      end
      object Grid: TButton
        Left = 8
        Top = 40
        Width = 121
        Height = 25
        Caption = '&Mreža...'
        OnClick = GridClick
      end
      object Group: TButton
        Left = 8
        Top = 72
        Width = 121
        Height = 25
        Caption = 'Sk&upine...'
        OnClick = GroupClick
      end
      object DefObject: TButton
        Left = 8
        Top = 104
        Width = 121
        Height = 25
        Caption = 'Privzete &lastnosti...'
        OnClick = DefObjectClick
      end
      object Button6: TButton
        Left = 8
        Top = 136
        Width = 121
        Height = 25
        Caption = '&Zaščita...'
        OnClick = ProtectClick
      end
      object EmfL: TLabel
        Left = 144
        Top = 12
        Width = 160
        Height = 13
        Caption = 'Izvoz v EMF'
      end
      object SelectiveToEmfFileCheck: TCheckBox
        Left = 144
        Top = 28
        Width = 220
        Height = 17
        Caption = 'Izbirni izvoz v datoteko'
      end
      object SelectiveToEmfClipboardCheck: TCheckBox
        Left = 144
        Top = 52
        Width = 220
        Height = 17
        Caption = 'Izbirni izvoz na odložišče'
      end
      object StartupL: TLabel
        Left = 144
        Top = 88
        Width = 160
        Height = 13
        Caption = 'Ob odpiranju risbe'
      end
      object OpenInGroupViewCheck: TCheckBox
        Left = 144
        Top = 104
        Width = 220
        Height = 17
        Caption = 'Odpri v pregledu skupin (strani)'
      end
      object AutoOpenTiledCheck: TCheckBox
        Left = 144
        Top = 128
        Width = 220
        Height = 17
        Caption = 'Samodejno odpri tudi prazno stran'
        OnClick = AutoOpenTiledCheckClick
      end
      object OpenEmptyRadio: TRadioButton
        Left = 160
        Top = 152
        Width = 200
        Height = 17
        Caption = 'Prazno, enake velikosti'
      end
      object OpenDefaultTemplateRadio: TRadioButton
        Left = 160
        Top = 176
        Width = 200
        Height = 17
        Caption = 'Privzeta predloga'
        Checked = True
      end
      object OpenAnyTemplateRadio: TRadioButton
        Left = 160
        Top = 200
        Width = 200
        Height = 17
        Caption = 'Vprašaj za predlogo'
      end
    end
    object PaletteTab: TTabSheet
      Caption = 'Barvna paleta'
      TabVisible = False
      object PaletteColorsLB: TListBox
        Left = 8
        Top = 8
        Width = 200
        Height = 250
      end
    end
  end
  object ColorDlg: TColorDialog
  end
end
