// Resource identifiers of the main window, the message box and the program file.
#ifndef QUELMARO_RESOURCE_H
#define QUELMARO_RESOURCE_H

#define IDD_FORMMENUPRINCIPAL 100
#define IDD_MENSAJE 101
#define IDD_PREGUNTA 102
#define IDR_LAYOUT 110

#define IDC_LABEL1 1001
#define IDC_LWEB 1002
#define IDC_LABEL2 1003
#define IDC_TXTFICHERO 1004
#define IDC_BSELECCIONAR 1005
#define IDC_OPABRIR 1006
#define IDC_BUTTON2 1007
// Whether the page keeps what Internet Explorer showed: its order, its bar, dates and icons.
#define IDC_OPCONSERVAR 1012
#define IDC_PANEL1 1009
// The folder being exported, shown when it is not the registry's.
#define IDC_LCARPETA 1010
// How far the work beside the window has got, shown while it runs.
#define IDC_PROGRESO 1011
// "&Salir" is the cancel button: the dialog manager turns Esc into IDCANCEL.
#define IDC_BSALIR IDCANCEL

#define IDC_MENSAJE_ICONO 1101
#define IDC_MENSAJE_TEXTO 1102

// A control's hint is the string with the control's own identifier.
#define IDS_TITULO_DIALOGO 2001
#define IDS_FILTRO_DIALOGO 2002

#endif
