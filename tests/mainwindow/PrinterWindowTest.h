#pragma once
// The main window's tests that print: the default printer, pages upright, and no print job left
// over for the next test.

#include "App.h"
#include "MainWindowFixture.h"
#include "Printing.h"

class PrinterWindowTest : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    App::Instance().Orientation = 1;
    App::Instance().DefaultPrinter();
  }
  void TearDown() override {
    Printing::PtrSp = nullptr;
    MainWindowTest::TearDown();
  }
};
