/*
 * Sets out the printed order form as a list of text items placed in inches. A small pen holds the
 * position, the size and the underline; a Print adds an item and moves the pen by the width or
 * line height the caller measures. The text flows down from 0.75 inch, while the blanks to fill in
 * stand at fixed heights from 6.5 inches, however much the text above took. A font lasts until the
 * next Font call, so the order of the calls matters.
 */
#include "shell/order_form.h"

namespace qrv::shell {

namespace {

// The printer's pen: items go at the current position; a line ends one line height lower, at
// the left margin.
class Pen {
 public:
  Pen(const PageMetrics& m, std::vector<PrintItem>& out) : m_(m), out_(out) {}

  void Font(double size, bool underline = false) {
    size_ = size;
    underline_ = underline;
  }
  // Prints text; continued keeps the pen on the line after it.
  void Print(const std::string& text, bool continued = false, bool bold = false) {
    PrintItem item;
    item.X = x_;
    item.Y = y_;
    item.Text = text;
    item.Face = "Arial";
    item.Size = size_;
    item.Bold = bold;
    item.Underline = underline_;
    // An empty text adds no item but still moves the pen, so Print("") leaves a blank line as high
    // as the current font.
    if (!text.empty()) out_.push_back(item);
    if (continued) {
      // Measured only now, with the face, size and weight all set, because the width depends on
      // them.
      x_ += m_.Width(item);
    } else {
      x_ = 0;
      // Only the item that ends a line sets its height: after a continued price at 16 points,
      // words at 10 points move the pen down by the 10-point height.
      y_ += m_.LineHeight(item);
    }
  }
  // Moves the pen across only, and the next line end takes it back to 0, so each line of the
  // address needs its own call.
  void Column(double x) { x_ = x; }
  void At(double y) {
    x_ = 0;
    y_ = y;
  }

 private:
  const PageMetrics& m_;
  std::vector<PrintItem>& out_;
  double x_ = 0, y_ = 0;
  double size_ = 10;
  bool underline_ = false;
};

}  // namespace

std::vector<PrintItem> OrderForm(const PageMetrics& metrics) {
  std::vector<PrintItem> page;
  Pen pen(metrics, page);
  pen.At(0.75);

  pen.Font(16, true);
  pen.Print("Quorvance 4 Source Kit Order Form");
  pen.Print("");
  pen.Font(10);

  pen.Print("The complete source code of Quorvance 4 comes on disk, ready to build, study and");
  pen.Print("change for your own work. When you order, ask for the package by its name:", true);
  pen.Print(" Quorvance 4 Source Kit", false, true);
  pen.Print("");

  pen.Print("The Source Kit also brings three bonus programs, each with its own source code:");
  pen.Print("    Unit Wheel, a converter between more than two hundred units of measure;");
  pen.Print("    Tally Sheet, a small spreadsheet for the household budget;");
  pen.Print("    Star Finder, a chart of the night sky for any date and place.");
  pen.Print("Read how they are built, change them to suit you, and borrow the way they");
  pen.Print("solve the everyday problems of a desktop program: menus, files, printing");
  pen.Print("and the clipboard.");
  pen.Print("");
  pen.Print("A library of example sources completes the package: the seven-segment display,");
  pen.Print("the bevelled panels and buttons, the message dialog and the formula recorder,");
  pen.Print("each as a small program of its own, with comments that explain every step and");
  pen.Print("code that is ready to be copied into your own programs.");
  pen.Print("");
  pen.Print("");

  pen.Print("The Quorvance 4 Source Kit is available by mail for", true);
  pen.Column(4);
  pen.Font(16);
  pen.Print("$25.00");
  pen.Font(10);
  pen.Print("plus (shipping and handling)");
  pen.Font(16);
  pen.Column(4);
  pen.Print("$5.00 / $9.00", true);
  pen.Font(10);
  pen.Print(" outside of US");
  pen.Print("");
  pen.Print("Please make your check or money order out to ", true);
  pen.Column(4);
  pen.Font(16);
  pen.Print("Velmora Software");
  pen.Font(10);
  pen.Print("");
  pen.Print("and mail payment with this form to ", true);
  pen.Column(4);
  pen.Font(12);
  pen.Print("Velmora Software, Order Desk");
  pen.Column(4);
  pen.Print("17 Quarry Row");
  pen.Column(4);
  pen.Print("Elm Falls, XX 00000");
  pen.Print("");

  pen.Font(9);
  pen.Print(
      "Please allow four to six weeks for delivery. Orders are filled in the order they arrive.");
  pen.Print(
      "Checks drawn on banks outside the US must be payable in US dollars through a US bank.");
  pen.Print("Prices and contents of the package may change without notice.");

  pen.Font(10, true);
  pen.At(6.5);
  // Underlined blanks after the word make the rule to write on; their number sets its length.
  pen.Print("Name" + std::string(85, ' '));
  pen.At(7);
  pen.Print("Company" + std::string(81, ' '));
  pen.At(7.5);
  pen.Print("Address" + std::string(81, ' '));
  pen.At(8);
  pen.Print("City" + std::string(39, ' ') + "State" + std::string(10, ' ') + "Zip/Postal Code" +
            std::string(10, ' '));

  pen.Font(10, false);
  pen.At(9);
  pen.Print("(Optional) What would you like the next version of Quorvance to do? ____________");
  return page;
}

}  // namespace qrv::shell
