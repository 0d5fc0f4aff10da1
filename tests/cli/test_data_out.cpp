// Results that leave the program as data: JSON from formulas, solve, table, chart and plot,
// CSV from chart, and SVG pictures from chart and plot, each read back by a real reader (Qt's
// JSON parser and SVG renderer).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_runner.h"
#include "support/svg_check.h"

namespace {

using qrv::test::Outcome;

class DataOut : public qrv::test::CommandTest {
 protected:
  static QJsonObject Json(const Outcome& run) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.Out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << error.errorString().toStdString() << " in " << run.Out.substr(0, 300);
    EXPECT_TRUE(doc.isObject());
    return doc.object();
  }
  // Reading the SVG back needs fonts for its texts, so an application of Qt's.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
  }
};

const char* const kSine = "chart 'Simple Sine Wave' --param 1=1 --x 2 0 360";

TEST_F(DataOut, FormulasAndSolveAsJson) {
  const QJsonObject list = Json(Quorvance("formulas --json"));
  const QJsonArray formulas = list["formulas"].toArray();
  ASSERT_EQ(formulas.size(), 12);
  const QJsonObject second = formulas[1].toObject();
  EXPECT_EQ(second["number"].toInt(), 2);
  EXPECT_EQ(second["name"].toString(), "Volume of RC Cylinder");
  EXPECT_TRUE(second["builtin"].toBool());
  EXPECT_EQ(second["parameters"].toArray()[1].toObject()["name"].toString(), "Height of cylinder");

  // A learned formula is listed after them, with its own parameter names and a quoted name.
  ASSERT_EQ(Quorvance("learn 'Say \"Area\"' --name 1=Width --name 3=Height m1 x m3 =").Status, 0);
  const QJsonArray again = Json(Quorvance("formulas --json"))["formulas"].toArray();
  ASSERT_EQ(again.size(), 13);
  const QJsonObject learned = again[12].toObject();
  EXPECT_EQ(learned["name"].toString(), "Say \"Area\"");
  EXPECT_FALSE(learned["builtin"].toBool());
  const QJsonArray names = learned["parameters"].toArray();
  ASSERT_EQ(names.size(), 2);
  EXPECT_EQ(names[1].toObject()["number"].toInt(), 3);

  const QJsonObject solved = Json(Quorvance("solve 2 --param 1=2 --param 2=10 --json"));
  EXPECT_EQ(solved["formula"].toObject()["name"].toString(), "Volume of RC Cylinder");
  EXPECT_EQ(solved["display"].toString(), "125.6637");
  EXPECT_EQ(solved["value"].toDouble(), 125.6637);
  EXPECT_FALSE(solved["error"].toBool());
  EXPECT_EQ(solved["parameters"].toArray()[0].toObject()["value"].toDouble(), 2);
  const QJsonObject failed = Json(Quorvance("solve 2 --param 1=2 --param 2=1e300 --json"));
  EXPECT_TRUE(failed["error"].toBool());
  EXPECT_TRUE(failed["value"].isNull());
}

TEST_F(DataOut, TableAsJsonHoldsWhatTheTablePrints) {
  const std::string table = "table 2 --x 1 1 13 --y 2 1 23";
  const QJsonObject json = Json(Quorvance(table + " --json"));
  const QJsonArray columns = json["x"].toObject()["values"].toArray();
  const QJsonArray rows = json["rows"].toArray();
  ASSERT_EQ(columns.size(), 12);
  ASSERT_EQ(json["y"].toObject()["values"].toArray().size(), 22);
  ASSERT_EQ(rows.size(), 22);
  EXPECT_EQ(json["y"].toObject()["number"].toInt(), 2);
  // Every cell is the number the printed table shows.
  std::istringstream printed(Quorvance(table).Out);
  std::string line;
  std::getline(printed, line);  // the header row
  for (int r = 0; std::getline(printed, line); ++r) {
    std::istringstream cells(line);
    std::string cell;
    std::getline(cells, cell, '\t');
    EXPECT_EQ(json["y"].toObject()["values"].toArray()[r].toDouble(), std::stod(cell));
    for (int c = 0; std::getline(cells, cell, '\t'); ++c)
      EXPECT_EQ(rows[r].toArray()[c].toDouble(), std::stod(cell)) << r << "," << c;
  }
  // A cell the formula cannot compute is null (the parabola's 0 to a negative power).
  const QJsonObject errors =
      Json(Quorvance("table 9 --param 1=1 --x 2 0 12 --y 3 -22 0 --json"));
  EXPECT_TRUE(errors["rows"].toArray()[0].toArray()[0].isNull());
  EXPECT_EQ(Quorvance(table + " --json -o t.qvt").Status, 2);
}

TEST_F(DataOut, ChartPointsAsCsvAndJson) {
  const Outcome csv = Quorvance(std::string(kSine) + " --csv");
  ASSERT_EQ(csv.Status, 0) << csv.Err;
  std::istringstream lines(csv.Out);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  ASSERT_EQ(all.size(), 1002u);  // the header and the 1001 samples of the 1000 steps
  EXPECT_EQ(all[0], "x,y");
  EXPECT_EQ(all[1], "0,0");
  EXPECT_EQ(all[251], "90,1");
  EXPECT_EQ(all[1001].substr(0, 4), "360,");

  const QJsonObject json = Json(Quorvance(std::string(kSine) + " --json"));
  const QJsonArray points = json["points"].toArray();
  ASSERT_EQ(points.size(), 1001);
  EXPECT_EQ(points[250].toArray()[0].toDouble(), 90);
  EXPECT_EQ(points[250].toArray()[1].toDouble(), 1);
  EXPECT_EQ(json["x"].toObject()["to"].toDouble(), 360);
  // Each point of the CSV is the same number in the JSON.
  for (int k : {1, 333, 777, 1000}) {
    const std::string& row = all[std::size_t(k) + 1];
    EXPECT_EQ(points[k].toArray()[1].toDouble(), std::stod(row.substr(row.find(',') + 1))) << k;
  }
  // A point the formula cannot compute has no y: the parabola's 0 to the power -1.
  const Outcome holes = Quorvance("chart 9 --param 1=1 --param 3=-1 --x 2 0 1 --csv");
  EXPECT_NE(holes.Out.find("\n0,\n"), std::string::npos) << holes.Out.substr(0, 60);
  const QJsonObject holesJson = Json(Quorvance("chart 9 --param 1=1 --param 3=-1 --x 2 0 1 --json"));
  EXPECT_TRUE(holesJson["points"].toArray()[0].toArray()[1].isNull());

  for (const char* bad : {" --csv --json", " --csv -o x.png", " -o x.gif"})
    EXPECT_EQ(Quorvance(std::string(kSine) + bad).Status, 2) << bad;
}

TEST_F(DataOut, PlotAsJson) {
  const QJsonObject json = Json(Quorvance("plot --angle 30 --radius 10 --mode distances --json"));
  EXPECT_EQ(json["x"].toDouble(), 8.66);
  EXPECT_EQ(json["y"].toDouble(), -5.01);
  EXPECT_EQ(json["area"].toDouble(), 21.6506358681144);
  EXPECT_EQ(json["mode"].toString(), "distances");
  EXPECT_EQ(json["unit"].toString(), "deg");
}

// The SVG of chart and plot, rendered by Qt's reader at its own size, is the size of the PNG
// of the same command and looks the same, pixel for pixel but for antialiased edges.
TEST_F(DataOut, SvgPicturesMatchTheirBitmaps) {
  for (const std::string& command :
       {std::string(kSine), std::string("plot --angle 30 --radius 10 --mode distances")}) {
    for (const char* zoom : {"1", "2"}) {
      const std::string args = command + " --zoom " + zoom + " -o ";
      ASSERT_EQ(Quorvance(args + Path("p.png")).Status, 0) << args;
      ASSERT_EQ(Quorvance(args + Path("p.svg")).Status, 0) << args;
      QImage bitmap;
      ASSERT_TRUE(bitmap.load(QString::fromStdString(dir + "/p.png")));
      const std::string svg = Read("p.svg");
      const QImage rendered = qrv::test::RenderSvg(svg);
      ASSERT_EQ(rendered.size(), bitmap.size()) << args;
      EXPECT_GT(qrv::test::SharedPixels(rendered, bitmap), 0.97) << args;
      // The texts stay texts.
      EXPECT_NE(svg.find("</text>"), std::string::npos) << args;
    }
  }
}

}  // namespace
