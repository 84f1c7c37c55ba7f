// Frame cost: composing the whole window and handing it to the window
// system, as the runtime's repaint tick does, on each of the four pages and
// in both window modes; at every tick the bare window presents too, so each
// figure has its reference taken under the same load.
#include "benches.h"

#include <algorithm>

#include "bare_window.h"
#include "bench_util.h"
#include "kit/dib.h"
#include "kit/frame.h"
#include "kit/scene.h"
#include "kit/skinned_window.h"
#include "runtime/kinds.h"
#include "runtime/program.h"
#include "runtime/properties.h"
#include "runtime/store.h"
#include "runtime/threads.h"
#include "wizard/install_folder.h"
#include "wizard/program_start.h"

namespace bench {
namespace {

constexpr double kTickMs = 10;  // the skin's repaint tick
constexpr int kColdFrames = 8;

constexpr char kWelcome[] = "欢迎使用Quillmere安装向导";
constexpr char kSlogan[] = "一键美化  随心所欲";

// What differs between the pages, as the wizard leaves each.
struct PageState {
  int welcomeTop;
  const char* welcomeText;
  int pathPanelLeft, otherPanelsLeft;
  const char* mainCaption;
  int mainVisible, agreed;
  int installingAlpha, position, barAlpha;
  int finishVisible, finishAlpha;
};

void Enter(const PageState& s) {
  Write(Unit::标签EX1, prop::kTop, s.welcomeTop);
  Write(Unit::标签EX1, LabelEx::kCaption, s.welcomeText);
  Write(Unit::分组框EX1, prop::kLeft, s.pathPanelLeft);
  for (Unit u : {Unit::分组框EX2, Unit::选择框EX2, Unit::选择框EX3}) Write(u, prop::kLeft, s.otherPanelsLeft);
  Write(Unit::按钮EX1, ButtonEx::kCaption, s.mainCaption);
  Write(Unit::按钮EX1, ButtonEx::kVisible, s.mainVisible);
  Write(Unit::选择框EX1, ChoiceboxEx::kTicked, s.agreed);
  Write(Unit::标签EX4, LabelEx::kAlpha, s.installingAlpha);
  Write(Unit::标签EX4, LabelEx::kCaption, "正在安装...");
  Write(Unit::进度条EX1, ProgressbarEx::kPosition, s.position);
  Write(Unit::进度条EX1, ProgressbarEx::kAlpha, s.barAlpha);
  Write(Unit::按钮EX3, ButtonEx::kVisible, s.finishVisible);
  Write(Unit::按钮EX3, ButtonEx::kAlpha, s.finishAlpha);
}

// What one frame of each page's own animation changes: the caption climb
// and the panel slide only move a cached drawing; on the installing page
// the bar climbs at every tick and the dots caption changes every 400 ms;
// the finish button fades.
void StepWelcome(int i) { Write(Unit::标签EX1, prop::kTop, 150 - i % 99); }
void StepFolderPage(int i) { Write(Unit::分组框EX1, prop::kLeft, -625 + 4 * (i % 157)); }
void StepInstallingPage(int i) {
  static const char* const kDots[] = {"正在安装.",     "正在安装..",     "正在安装...",
                                      "正在安装....", "正在安装.....", "正在安装......"};
  constexpr int kTicksPerDot = 40;
  Write(Unit::进度条EX1, ProgressbarEx::kPosition, i % 90 + 1);
  if (i % kTicksPerDot == 0) Write(Unit::标签EX4, LabelEx::kCaption, kDots[i / kTicksPerDot % 6]);
}
void StepFinishPage(int i) { Write(Unit::按钮EX3, ButtonEx::kAlpha, 1 + i % 255); }

struct Page {
  const char* name;
  PageState state;
  void (*step)(int frame);
};

const Page kPages[] = {
    {"welcome", {150, kWelcome, -629, -223, "下一步", 1, 0, 0, 0, 255, 0, 0}, StepWelcome},
    {"folder", {51, kWelcome, 3, 17, "安装", 1, 1, 0, 0, 255, 0, 0}, StepFolderPage},
    {"installing", {51, kSlogan, 643, -227, "安装", 0, 1, 255, 45, 255, 0, 0}, StepInstallingPage},
    {"finish", {51, kSlogan, 643, -227, "安装", 0, 1, 0, 100, 0, 1, 255}, StepFinishPage},
};

// Frames that change what the page's animation changes, frames that change
// nothing, and frames with every unit drawn afresh (the first frame).
enum class Change { Live, Cached, Cold };
constexpr const char* kChangeNames[] = {"live", "cached", "cold"};

// The runtime's present: compose every unit into a frame the window's size,
// then blend it onto the screen by the skin's alphas, or copy it.
class Presenter {
 public:
  explicit Presenter(HWND hwnd) : hwnd_(hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    frame_.Create(rc.right, rc.bottom);
  }

  // Returns the milliseconds the compose took; the caller times the whole.
  double Present(bool layered) {
    const double start = NowMs();
    kit::ComposeFrame(kit::TakeScene(frame_.width(), frame_.height()), frame_);
    const double composed = NowMs() - start;
    const int content = std::max(0, ReadInt(Unit::窗口EX1, WindowEx::kContentAlpha));
    const int window = std::max(0, ReadInt(Unit::窗口EX1, WindowEx::kWindowAlpha));
    kit::PresentFrame(hwnd_, frame_, layered, BYTE(content * window / 255));
    return composed;
  }

 private:
  HWND hwnd_;
  kit::Dib frame_;
};

struct FrameTimes {
  std::vector<double> whole, compose, bare;
};

FrameTimes TimeFrames(Presenter& presenter, BareWindow& bare, const Page& page, bool layered, Change change,
                      int count) {
  FrameTimes times;
  const int warmUp = 3;
  double last = NowMs();
  for (int i = 0; i < warmUp + count; ++i) {
    // One frame per tick, as the runtime presents; the window's own
    // messages in between, untimed.
    PumpUntil([last] { return NowMs() - last >= kTickMs; }, kTickMs);
    last = NowMs();
    if (change == Change::Live) page.step(i);
    if (change == Change::Cold) kit::DropLayers();
    // This present stands for the tick's: the runtime's own tick must not
    // present the same change a second time.
    rt::TakeRepaintMark();
    // Ours and the bare present in turn, each first at every other tick:
    // neither always pays for what the other left the X server to do.
    double whole = 0, compose = 0, bareMs = 0;
    for (int k = 0; k < 2; ++k) {
      const double start = NowMs();
      if ((i + k) % 2 == 0) {
        compose = presenter.Present(layered);
        whole = NowMs() - start;
      } else {
        bare.Present(255);
        bareMs = NowMs() - start;
      }
    }
    if (i < warmUp) continue;
    times.whole.push_back(whole);
    times.compose.push_back(compose);
    times.bare.push_back(bareMs);
  }
  return times;
}

}  // namespace

void RunFrameBench(int samples) {
  InitWizardRuntime();
  rt::testing::RebuildWindow();
  ShowBuiltWindow();
  Write(Unit::编辑框EX1, EditboxEx::kContent, kDefaultFolder32);
  Write(Unit::窗口EX1, WindowEx::kContentAlpha, 255);
  const HWND hwnd = ShownWindowOf(GetCurrentProcessId());
  Presenter presenter(hwnd);
  BareWindow bare(hwnd);
  for (const bool layered : {true, false}) {
    Write(Unit::窗口EX1, WindowEx::kLayeredMode, layered ? 1 : 0);
    bare.SetLayered(layered);
    const std::string mode = layered ? "layered" : "opaque";
    std::vector<double> barePresents;  // beside the live frames of every page
    for (const Page& page : kPages) {
      Enter(page.state);
      PumpFor(20);
      for (const Change change : {Change::Live, Change::Cached, Change::Cold}) {
        // Cold frames are few: each draws every unit afresh. Only the live
        // frames are judged.
        const int count = change == Change::Cold ? kColdFrames : change == Change::Cached ? samples / 3 : samples;
        const FrameTimes t = TimeFrames(presenter, bare, page, layered, change, count);
        const std::string key = std::string("frame.") + page.name + "." + mode + "." + kChangeNames[int(change)];
        Report(key + ".median_ticks", Median(t.whole) / kTickMs);
        Report(key + ".p95_ticks", Percentile(t.whole, 0.95) / kTickMs);
        Report(key + ".compose_median_ticks", Median(t.compose) / kTickMs);
        if (change != Change::Live) continue;
        Report(key + ".mean_ticks", Mean(t.whole) / kTickMs);
        Report(key + ".bare_mean_ticks", Mean(t.bare) / kTickMs);
        Report(key + ".bare_p95_ticks", Percentile(t.bare, 0.95) / kTickMs);
        barePresents.insert(barePresents.end(), t.bare.begin(), t.bare.end());
      }
    }
    Report("bare.present." + mode + ".median_ms", Median(barePresents));
    Report("bare.present." + mode + ".p95_ms", Percentile(barePresents, 0.95));
  }
}

}  // namespace bench
