/*
 * A dialog on the IDD_ABOUTBOX template, created without a parent; its caller sets one.
 */
#include "app/AboutDlg.h"

#include "res/QuorvexResources.h"
#include "res/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, nullptr) { UseQuorvexResources(); }

void CAboutDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
