// The about window and its printed order form.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <algorithm>

#include "mouse.h"
#include "shell/about_window.h"
#include "shell/order_form.h"
#include "toolkit/toolkit.h"
#include "support/scripted_host.h"

namespace qrv::shell {
namespace {

// Every character a tenth of an inch per 10 points; a line 1.2 times the size.
PageMetrics FakePage() {
  PageMetrics m;
  m.Width = [](const PrintItem& i) { return double(i.Text.size()) * i.Size / 100.0; };
  m.LineHeight = [](const PrintItem& i) { return i.Size * 1.2 / 72.0; };
  return m;
}

const PrintItem* Find(const std::vector<PrintItem>& page, const std::string& start) {
  auto it = std::find_if(page.begin(), page.end(),
                         [&](const PrintItem& i) { return i.Text.rfind(start, 0) == 0; });
  return it == page.end() ? nullptr : &*it;
}

TEST(OrderForm, TitleColumnsAndFillInLines) {
  const std::vector<PrintItem> page = OrderForm(FakePage());
  ASSERT_FALSE(page.empty());
  // The title opens the page at the left margin, 0.75 in down, 16 pt underlined.
  EXPECT_EQ(page[0].X, 0);
  EXPECT_EQ(page[0].Y, 0.75);
  EXPECT_EQ(page[0].Size, 16);
  EXPECT_TRUE(page[0].Underline);
  for (const PrintItem& i : page) EXPECT_EQ(i.Face, "Arial");

  // The package name continues its line in bold.
  auto bold = std::find_if(page.begin(), page.end(), [](const PrintItem& i) { return i.Bold; });
  ASSERT_NE(bold, page.end());
  const PrintItem& before = *(bold - 1);
  EXPECT_EQ(bold->Y, before.Y);
  EXPECT_DOUBLE_EQ(bold->X, before.X + FakePage().Width(before));

  // Amounts in the second column, 4 in from the margin, on the line of their sentence.
  const PrintItem* plus = Find(page, "plus (shipping and handling)");
  ASSERT_NE(plus, nullptr);
  EXPECT_EQ(plus->Size, 10);
  const PrintItem* payee = Find(page, "Please make your check or money order out to ");
  ASSERT_NE(payee, nullptr);
  auto next = std::find_if(page.begin(), page.end(),
                           [&](const PrintItem& i) { return i.Y == payee->Y && i.X == 4; });
  ASSERT_NE(next, page.end());
  EXPECT_EQ(next->Size, 16);
  const PrintItem* mail = Find(page, "and mail payment with this form to ");
  ASSERT_NE(mail, nullptr);
  int addressLines = 0;
  for (const PrintItem& i : page)
    if (i.X == 4 && i.Size == 12) ++addressLines;
  EXPECT_EQ(addressLines, 3);

  struct Line {
    const char* start;
    double y;
    std::size_t length;
  };
  for (const Line l : {Line{"Name", 6.5, 4 + 85}, Line{"Company", 7, 7 + 81},
                       Line{"Address", 7.5, 7 + 81}, Line{"City", 8, 4 + 39 + 5 + 10 + 15 + 10}}) {
    const PrintItem* i = Find(page, l.start);
    ASSERT_NE(i, nullptr) << l.start;
    EXPECT_EQ(i->Y, l.y);
    EXPECT_EQ(i->X, 0);
    EXPECT_TRUE(i->Underline);
    EXPECT_EQ(i->Text.size(), l.length) << l.start;
  }
  EXPECT_EQ(page.back().Y, 9);
  EXPECT_FALSE(page.back().Underline);
}

TEST(AboutWindowTest, PrintingKeepsTheWindowAndOkUnloadsIt) {
  qrv::test::ScriptedHost host;
  QPointer<AboutWindow> about = ShowAboutWindow(nullptr, &host);
  ASSERT_TRUE(about);
  EXPECT_EQ(about->windowTitle(), "About Quorvance 4...");
  EXPECT_TRUE(about->isVisible());
  Click(about->PrintOrder());
  ASSERT_EQ(host.Pages.size(), 1u);
  EXPECT_EQ(host.Pages[0][0].Size, 16);
  EXPECT_TRUE(about->isVisible());

  Click(about->AboutOut());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(about);

  // It opens again, placed afresh.
  QPointer<AboutWindow> again = ShowAboutWindow(nullptr, &host);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->isVisible());
  again->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// From the keyboard: the focus starts on OK, so Enter closes the window, and Escape does too;
// neither prints the order form.
TEST(AboutWindowTest, EnterAndEscapeCloseItWithoutPrinting) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Escape");
    qrv::test::ScriptedHost host;
    QPointer<AboutWindow> about = ShowAboutWindow(nullptr, &host);
    ASSERT_TRUE(about);
    QApplication::setActiveWindow(about);
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : about.data(), key);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(about);
    EXPECT_TRUE(host.Pages.empty());
    if (about) {
      about->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

// A reader hears a dialog named by its title, and each text of it: the name, the version and
// the credits.
TEST(AboutWindowTest, ADialogWhoseTextsAreRead) {
  qrv::test::ScriptedHost host;
  QPointer<AboutWindow> about = ShowAboutWindow(nullptr, &host);
  ASSERT_TRUE(about);
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(about.data());
  EXPECT_EQ(window->role(), QAccessible::Dialog);
  EXPECT_EQ(window->text(QAccessible::Name), "About Quorvance 4...");
  QStringList texts;
  for (int i = 0; i < window->childCount(); ++i)
    if (window->child(i)->role() == QAccessible::StaticText)
      texts << window->child(i)->text(QAccessible::Name);
  const QString all = texts.join(' ');
  for (const char* text : {"Quorvance 4", "Version", "Tested by", "source code"})
    EXPECT_TRUE(all.contains(text)) << text << " in " << all.toStdString();
  about->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace qrv::shell
