// The Qt headers most of the trainer's window code reads, with the standard
// headers of lib_pch.h: precompiled for every set of options that two or more
// Qt translation units share (px_qt_pch), since reading Qt's headers was most
// of such a unit's compile time. No QT_*_LIB macro is defined: the headers
// here read none, and QtTest (which does) stays with each source.
#pragma once
#include "lib_pch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
