#include "tags/ID3Win.h"

#include "mainwindow/MainWin.h"

ID3Win::ID3Win()
    : Window(Frame::Sheet, MainWin::InstanceIfOpen())
{
    SetTitle(QStringLiteral("ID3-tag editor"));
    SetBounds(0, 0, 300, 160);
    SetResizable(false);
}
