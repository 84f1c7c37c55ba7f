// The kit's answer to the mouse and the keys, through the window's own
// procedure: clicks, ticking, mouse entered and left, the caption buttons,
// the edit box and its clipboard commands.
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "kit/edit.h"
#include "kit/input.h"
#include "kit/scene.h"
#include "kit/text.h"
#include "runtime/store.h"
#include "runtime/window.h"
#include "window_fixture.h"

namespace {

// One handler call as the tests see it: the unit it was bound to and the event number; the
// equality lets whole sequences be compared and clicks be counted.
struct Event {
  Unit unit;
  int number;
  bool operator==(const Event& o) const { return unit == o.unit && number == o.number; }
};
// Filled by the recording functions, which are plain function pointers without captures and so
// must write to a global; SetUp and each rebuilt case clear it, and calls are kept in the order
// they arrived.
std::vector<Event> gEvents;

// Each instantiation is a distinct function, so the unit and event are fixed in the template
// arguments, the only context a binding function without arguments can carry.
template <Unit U, int E>
void Record() {
  gEvents.push_back(Event{U, E});
}
// For events whose handlers take two arguments, the mouse entered and left events here; the
// arguments are ignored, only that and when the call happened is kept.
template <Unit U, int E>
void RecordWithArgs(int32_t, int32_t) {
  gEvents.push_back(Event{U, E});
}

constexpr int kClicked = rt::event::kClicked, kEntered = rt::event::kMouseEntered, kLeft = rt::event::kMouseLeft;
// Points in client coordinates of the 638 by 332 window; kBackground is used where no unit is hit,
// for dragging and for pressing or releasing elsewhere.
constexpr POINT kMainButton{560, 296};
constexpr POINT kBackground{300, 20};
// These add a unit's offset to its panel's slid-in place (left 17, top 151, or the edit box at 83,
// 119), so they only hit their units after SetUp's writes below.
constexpr POINT kRulesCaption{17 + 55 + 40, 151 + 11 + 8};
constexpr POINT kAgreementBox{17 + 10, 151 + 20};
constexpr POINT kEditBox{83 + 200, 119 + 12};
// The content SetUp writes into the edit box; tests compare the content and the clipboard with it
// to show that a key changed nothing or copied everything.
constexpr char kFolder[] = "D:\\Program Files\\Quillmere";

class KitInputTest : public WindowTest {
 protected:
  // The base SetUp runs first because it provides the window; the bindings are then replaced so
  // that clicks, hovering and the close request only record events instead of running the wizard's
  // own handlers.
  void SetUp() override {
    WindowTest::SetUp();
    gEvents.clear();
    // Taken after the base SetUp; any RebuildWindow makes a new window, so the tests that rebuild
    // fetch it again.
    hwnd_ = rt::WizardHwnd();
    // The second page, as the main button leaves it.
    Write(Unit::分组框EX1, prop::kLeft, 3);
    for (Unit u : {Unit::分组框EX2, Unit::选择框EX2, Unit::选择框EX3}) Write(u, prop::kLeft, 17);
    Write(Unit::编辑框EX1, EditboxEx::kContent, kFolder);
    rt::testing::OverrideBinding(Unit::按钮EX1, kClicked, Record<Unit::按钮EX1, kClicked>);
    rt::testing::OverrideBinding(Unit::按钮EX1, kEntered, RecordWithArgs<Unit::按钮EX1, kEntered>);
    rt::testing::OverrideBinding(Unit::按钮EX1, kLeft, RecordWithArgs<Unit::按钮EX1, kLeft>);
    rt::testing::OverrideBinding(Unit::标签EX3, kEntered, RecordWithArgs<Unit::标签EX3, kEntered>);
    rt::testing::OverrideBinding(Unit::标签EX3, kLeft, RecordWithArgs<Unit::标签EX3, kLeft>);
    rt::testing::OverrideBinding(Unit::选择框EX1, kClicked, Record<Unit::选择框EX1, kClicked>);
    // Recording the may-close event lets the close button be tested without the window closing.
    rt::testing::OverrideBinding(Unit::Window, rt::event::kMayClose, Record<Unit::Window, rt::event::kMayClose>);
  }
  // Modifier keys and mouse capture are thread and system state; clearing them before the base
  // TearDown keeps a test that failed midway from leaking a held Ctrl or a capture into the next.
  void TearDown() override {
    Keys(false, false);
    ReleaseCapture();
    WindowTest::TearDown();
  }

  // SendMessageW runs the window procedure before returning, so the store reflects the message at
  // once; the point goes into lParam as client coordinates, the button flags into wParam.
  void Send(UINT msg, POINT p, WPARAM flags = 0) { SendMessageW(hwnd_, msg, flags, MAKELPARAM(p.x, p.y)); }
  void MoveTo(POINT p) { Send(WM_MOUSEMOVE, p); }
  // The move comes first so the kit sees the mouse over the unit before the button goes down, as a
  // real mouse would deliver it.
  void Press(POINT p) {
    MoveTo(p);
    Send(WM_LBUTTONDOWN, p, MK_LBUTTON);
  }
  void Release(POINT p) {
    MoveTo(p);
    Send(WM_LBUTTONUP, p);
  }
  void Click(POINT p) {
    Press(p);
    Release(p);
  }

  // Sets the thread's keyboard state so the window procedure's own key-state reads see Ctrl and
  // Shift; the high bit 0x80 means the key is down.
  static void Keys(bool ctrl, bool shift) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
  }
  // A key as the message loop delivers it: the key, then its character.
  void Key(WPARAM key, bool ctrl = false, bool shift = false, wchar_t ch = 0) {
    Keys(ctrl, shift);
    // lParam 1 is a repeat count of one; the key-up's 0xC0000001 also sets the previous-state and
    // transition bits, as a real release carries.
    SendMessageW(hwnd_, WM_KEYDOWN, key, 1);
    if (ch) SendMessageW(hwnd_, WM_CHAR, ch, 1);
    SendMessageW(hwnd_, WM_KEYUP, key, 0xC0000001);
    Keys(false, false);
  }

  // Returns "(closed)" when the clipboard cannot be opened, so a failure to open is told apart
  // from empty text; only the CF_TEXT form is read.
  std::string Clipboard() {
    std::string text;
    if (!OpenClipboard(hwnd_)) return "(closed)";
    if (HANDLE mem = GetClipboardData(CF_TEXT)) {
      text = static_cast<const char*>(GlobalLock(mem));
      GlobalUnlock(mem);
    }
    CloseClipboard();
    return text;
  }
  // The block is one byte longer than the text so the terminating NUL is copied; after
  // SetClipboardData the system owns the memory, so it is not freed here.
  void SetClipboard(const std::string& gbk) {
    ASSERT_TRUE(OpenClipboard(hwnd_));
    EmptyClipboard();
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, gbk.size() + 1);
    memcpy(GlobalLock(mem), gbk.c_str(), gbk.size() + 1);
    GlobalUnlock(mem);
    SetClipboardData(CF_TEXT, mem);
    CloseClipboard();
  }
  std::string Content() { return Text(Unit::编辑框EX1, EditboxEx::kContent); }

  HWND hwnd_ = nullptr;
};

// Each case rebuilds the window so one case's disabling, hiding or alpha does not carry into the
// next; only the main button's clicks are counted, since the moves in Press and Release also
// record entered and left events.
TEST_F(KitInputTest, AButtonIsClickedOnlyByAPressAndReleaseOverItWhileEnabled) {
  struct Case {
    const char* what;
    void (*prepare)();
    POINT press, release;
    size_t clicks;
  };
  const Case cases[] = {
      {"enabled", [] {}, kMainButton, kMainButton, 1},
      {"released elsewhere", [] {}, kMainButton, kBackground, 0},
      {"pressed elsewhere", [] {}, kBackground, kMainButton, 0},
      {"disabled", [] { Write(Unit::按钮EX1, ButtonEx::kDisabled, 1); }, kMainButton, kMainButton, 0},
      {"disabled as a unit", [] { Write(Unit::按钮EX1, prop::kDisabled, 1); }, kMainButton, kMainButton, 0},
      {"hidden", [] { Write(Unit::按钮EX1, ButtonEx::kVisible, 0); }, kMainButton, kMainButton, 0},
      {"at alpha 0", [] { Write(Unit::按钮EX1, ButtonEx::kAlpha, 0); }, kMainButton, kMainButton, 0},
  };
  for (const Case& c : cases) {
    rt::testing::RebuildWindow();
    hwnd_ = rt::WizardHwnd();
    gEvents.clear();
    c.prepare();
    Press(c.press);
    Release(c.release);
    size_t clicks = 0;
    for (const Event& e : gEvents) clicks += e == Event{Unit::按钮EX1, kClicked};
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

// The main button is disabled while the window fades in: a press then is
// kept and clicks once the button is enabled, from the message loop.
TEST_F(KitInputTest, APressOnTheDisabledButtonClicksOnceItIsEnabled) {
  struct Case {
    const char* what;
    // The letters run in order, so "dpre" is disable, press, release, enable: the press and
    // release happen while disabled and the click may only come after the enabling.
    const char* steps;  // d disable, e enable, p press, r release, o release elsewhere, b click background
    size_t clicks;
  };
  const Case cases[] = {
      {"released while disabled, then enabled", "dpre", 1},
      {"held across the enabling", "dper", 1},
      {"released elsewhere", "dpoe", 0},
      {"another press before the enabling", "dprbe", 0},
      {"never enabled", "dpr", 0},
      {"enabled, disabled again before the kept click runs", "dpred", 0},
  };
  for (const Case& c : cases) {
    rt::testing::RebuildWindow();
    hwnd_ = rt::WizardHwnd();
    gEvents.clear();
    auto clicks = [] {
      size_t n = 0;
      for (const Event& e : gEvents) n += e == Event{Unit::按钮EX1, kClicked};
      return n;
    };
    for (const char* s = c.steps; *s; ++s) {
      // Nothing may click synchronously inside a step other than a release over the button; a kept
      // press must wait for the pending events to be processed.
      const size_t before = clicks();
      switch (*s) {
        case 'd': Write(Unit::按钮EX1, ButtonEx::kDisabled, 1); break;
        case 'e': Write(Unit::按钮EX1, ButtonEx::kDisabled, 0); break;
        case 'p': Press(kMainButton); break;
        case 'r': Release(kMainButton); break;
        case 'o': Release(kBackground); break;
        case 'b': Click(kBackground); break;
      }
      if (*s != 'r') {
        EXPECT_EQ(clicks(), before) << c.what << ": nothing clicks inside step " << *s;
      }
    }
    // Pending events are processed several times before counting, so a click kept at the enabling
    // has had its chance to run; in "dpred" the disabling lands first and must cancel it.
    for (int i = 0; i < 5; ++i) rt::ProcessPendingEvents();
    EXPECT_EQ(clicks(), c.clicks) << c.what;
  }
}

// The agreement box's click event is bound to the recorder, so an empty event list shows that
// ticking raised no handler; the last click shows a disabled box keeps its tick.
TEST_F(KitInputTest, ClickingACheckBoxTogglesItWithoutTellingAHandler) {
  Click(kAgreementBox);
  EXPECT_EQ(Int(Unit::选择框EX1, ChoiceboxEx::kTicked), 1);
  Click(kAgreementBox);
  EXPECT_EQ(Int(Unit::选择框EX1, ChoiceboxEx::kTicked), 0);
  EXPECT_TRUE(gEvents.empty());
  Write(Unit::选择框EX1, ChoiceboxEx::kDisabled, 1);
  Click(kAgreementBox);
  EXPECT_EQ(Int(Unit::选择框EX1, ChoiceboxEx::kTicked), 0);
}

// The expected order shows the caption's left event precedes the button's entered event;
// WM_MOUSELEAVE, sent as when the mouse leaves the window, ends the hover on the button.
TEST_F(KitInputTest, TheMouseLeavesOneUnitBeforeEnteringTheNext) {
  MoveTo(kRulesCaption);
  MoveTo(POINT{kRulesCaption.x + 5, kRulesCaption.y});  // still on it: nothing new
  MoveTo(kMainButton);
  SendMessageW(hwnd_, WM_MOUSELEAVE, 0, 0);
  const std::vector<Event> expected = {
      {Unit::标签EX3, kEntered}, {Unit::标签EX3, kLeft}, {Unit::按钮EX1, kEntered}, {Unit::按钮EX1, kLeft}};
  EXPECT_EQ(gEvents, expected);
}

// The disabled button is passed over: moving onto it raises only the caption's left, the
// background adds nothing, and coming back raises the caption's entered again.
TEST_F(KitInputTest, ADisabledUnitRaisesNeitherEnteredNorLeft) {
  Write(Unit::按钮EX1, ButtonEx::kDisabled, 1);
  MoveTo(kRulesCaption);
  MoveTo(kMainButton);
  MoveTo(kBackground);
  MoveTo(kRulesCaption);
  const std::vector<Event> expected = {{Unit::标签EX3, kEntered}, {Unit::标签EX3, kLeft}, {Unit::标签EX3, kEntered}};
  EXPECT_EQ(gEvents, expected);
}

// A caption with no state colours is not hovered, so the unit beneath it is: the edit box, or the
// window unit under the welcome caption.
TEST_F(KitInputTest, CaptionsWithoutStateColoursLetTheMouseThrough) {
  // The "安装路径" caption overlaps the edit box's left end.
  MoveTo(POINT{83 + 8, 119 + 12});
  EXPECT_EQ(kit::Input().hovered, Unit::编辑框EX1);
  MoveTo(POINT{308, 75});  // the welcome caption
  EXPECT_EQ(kit::Input().hovered, Unit::窗口EX1);
}

TEST_F(KitInputTest, AMoveThatChangesNothingAsksForNoFrame) {
  MoveTo(kBackground);
  // Taking the mark also clears it, so this first call drops whatever earlier moves asked for.
  rt::TakeRepaintMark();
  MoveTo(POINT{kBackground.x + 3, kBackground.y + 2});
  EXPECT_FALSE(rt::TakeRepaintMark());
  MoveTo(kMainButton);
  EXPECT_TRUE(rt::TakeRepaintMark());
}

// Both caption buttons sit 12 pixels down, close 14 and minimize 41 pixels from the right edge;
// the close click only records the may-close event because that binding is overridden, and the
// window is restored so it is not left iconic.
TEST_F(KitInputTest, TheCloseButtonAsksToCloseAndMinimizeMinimizes) {
  const POINT close{638 - 14, 12}, minimize{638 - 41, 12};
  Press(close);
  Release(minimize);  // a press is only a click where it began
  EXPECT_TRUE(gEvents.empty());
  EXPECT_FALSE(IsIconic(hwnd_));
  Click(close);
  EXPECT_EQ(gEvents, (std::vector<Event>{{Unit::Window, rt::event::kMayClose}}));
  Click(minimize);
  EXPECT_TRUE(IsIconic(hwnd_));
  ShowWindow(hwnd_, SW_RESTORE);
}

TEST_F(KitInputTest, DraggingTheBackgroundMovesTheWindow) {
  RECT before, after;
  GetWindowRect(hwnd_, &before);
  // The move carries MK_LBUTTON so it is a drag; the release is sent at the press's client point,
  // which after the window followed is where the mouse is.
  Press(kBackground);
  // Client coordinates: the window follows, so each move is relative to
  // where it is by then.
  Send(WM_MOUSEMOVE, POINT{kBackground.x + 30, kBackground.y + 20}, MK_LBUTTON);
  Send(WM_LBUTTONUP, POINT{kBackground.x, kBackground.y});
  GetWindowRect(hwnd_, &after);
  EXPECT_EQ(after.left - before.left, 30);
  EXPECT_EQ(after.top - before.top, 20);
}

// Typed characters, Backspace, Delete and Enter leave the content alone, while Ctrl with A, C, V,
// Z and X still select, copy, paste, undo and cut.
TEST_F(KitInputTest, TheEditBoxRefusesTypingButNotItsClipboardCommands) {
  Click(kEditBox);
  Key('A', false, false, L'a');
  Key('1', false, false, L'1');
  Key(VK_SPACE, false, false, L' ');
  Key(VK_BACK, false, false, L'\b');
  Key(VK_DELETE);
  Key(VK_RETURN, false, false, L'\r');
  EXPECT_EQ(Content(), kFolder);

  Key('A', true);
  Key('C', true);
  EXPECT_EQ(Clipboard(), kFolder);

  // Only the pasted text's first line is kept: the content stops before the CR LF.
  SetClipboard("E:\\工具\\Quillmere\r\nsecond line");
  Key('V', true);
  EXPECT_EQ(Content(), "E:\\工具\\Quillmere");
  Key('Z', true);
  EXPECT_EQ(Content(), kFolder);

  Key('A', true);
  Key('X', true);
  EXPECT_EQ(Content(), "");
  EXPECT_EQ(Clipboard(), kFolder);
}

// Another program may hold the clipboard open for a moment: a cut that
// could not copy leaves the text in the box.
TEST_F(KitInputTest, ACutWhileAnotherHoldsTheClipboardKeepsTheText) {
  // The holder thread opens the clipboard and signals only after OpenClipboard has returned, then
  // waits, so the cut runs while the clipboard is held; it closes only if its open succeeded.
  SetClipboard("earlier");
  HANDLE held = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread holder([&] {
    const bool opened = OpenClipboard(nullptr);
    SetEvent(held);
    WaitForSingleObject(release, INFINITE);
    if (opened) CloseClipboard();
  });
  WaitForSingleObject(held, INFINITE);
  Click(kEditBox);
  Key('A', true);
  Key('X', true);
  // The copy failed, so the cut must leave the content, and the clipboard still holds "earlier"
  // once released.
  EXPECT_EQ(Content(), kFolder);
  SetEvent(release);
  holder.join();
  CloseHandle(held);
  CloseHandle(release);
  EXPECT_EQ(Clipboard(), "earlier");

  // The whole text is still selected after the failed cut, so this cut takes all of it.
  Key('X', true);
  EXPECT_EQ(Content(), "");
  EXPECT_EQ(Clipboard(), kFolder);
}

// Text goes to and from the clipboard as Unicode: the code page of the
// keyboard layout active at the copy (CF_LOCALE) does not come between.
TEST_F(KitInputTest, TheClipboardCarriesChineseWhateverTheLayoutAtTheCopy) {
  // The expected content is compared as bytes of the source's literal converted with FromGbk, so
  // the test needs the ANSI code page to be GBK.
  if (GetACP() != 936) GTEST_SKIP() << "ANSI code page is not GBK";
  constexpr char kChinese[] = "E:\\软件\\Quillmere";
  const std::wstring chinese = kit::FromGbk(kChinese);
  // The US English locale, whose code page cannot carry the Chinese characters.
  constexpr LCID kEnglish = 0x0409;
  // Must be called while the clipboard is open; it replaces the CF_LOCALE block the system would
  // use to convert between CF_TEXT and CF_UNICODETEXT.
  auto putLocale = [](LCID lcid) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, sizeof lcid);
    *static_cast<LCID*>(GlobalLock(mem)) = lcid;
    GlobalUnlock(mem);
    SetClipboardData(CF_LOCALE, mem);
  };

  // Copied from a program while an English layout was active.
  ASSERT_TRUE(OpenClipboard(hwnd_));
  EmptyClipboard();
  // The size includes the terminating wide NUL.
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (chinese.size() + 1) * sizeof(wchar_t));
  memcpy(GlobalLock(mem), chinese.c_str(), (chinese.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(mem);
  SetClipboardData(CF_UNICODETEXT, mem);
  putLocale(kEnglish);
  CloseClipboard();
  Click(kEditBox);
  Key('A', true);
  Key('V', true);
  EXPECT_EQ(Content(), kChinese);

  // Copied from the box, the English layout then stamped on the clipboard.
  Key('A', true);
  Key('C', true);
  ASSERT_TRUE(OpenClipboard(hwnd_));
  // Stamping the English locale after the copy means a Unicode form converted from CF_TEXT would
  // lose the Chinese; reading it intact shows the box put the text as Unicode.
  putLocale(kEnglish);
  std::wstring copied;
  if (HANDLE text = GetClipboardData(CF_UNICODETEXT)) {
    copied = static_cast<const wchar_t*>(GlobalLock(text));
    GlobalUnlock(text);
  }
  CloseClipboard();
  EXPECT_EQ(copied, chinese);
}

// Another program may leave out the NUL: the block's size bounds the text.
TEST_F(KitInputTest, AClipboardBlockEndsAtItsNulOrItsSize) {
  // kBlock has a NUL inside it, so the text ends at "E:\\Games"; 8 characters of kUnterminated are
  // exactly "E:\\Games", a ninth byte is half a character and is dropped, and size 0 gives empty
  // text.
  const wchar_t kBlock[] = L"E:\\Games\0more\0";
  const wchar_t kUnterminated[] = L"E:\\GamesXYZ";
  struct Case {
    const char* what;
    const wchar_t* block;
    size_t size;
    const wchar_t* text;
  };
  const Case cases[] = {
      {"terminated", kBlock, sizeof kBlock, L"E:\\Games"},
      {"no NUL, more text behind the block", kUnterminated, 8 * sizeof(wchar_t), L"E:\\Games"},
      {"half a character at the end", kUnterminated, 8 * sizeof(wchar_t) + 1, L"E:\\Games"},
      {"empty", kUnterminated, 0, L""},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::ClipboardBlockText(c.block, c.size), c.text) << c.what;
}

TEST_F(KitInputTest, ShiftArrowsHomeEndAndDraggingSelect) {
  // Pressing left of the text puts the caret at its start, so two Shift+Right select "D:"; from
  // the end Shift+Left selects the last character, "e", and Shift+Home then selects all.
  Click(POINT{83 + 4, kEditBox.y});  // left of the text: caret at its start
  Key(VK_RIGHT, false, true);
  Key(VK_RIGHT, false, true);
  Key('C', true);
  EXPECT_EQ(Clipboard(), "D:");

  Key(VK_END);
  Key(VK_LEFT, false, true);
  Key('C', true);
  EXPECT_EQ(Clipboard(), "e");

  Key(VK_HOME, false, true);
  Key('C', true);
  EXPECT_EQ(Clipboard(), kFolder);

  Press(POINT{83 + 4, kEditBox.y});
  Send(WM_MOUSEMOVE, POINT{83 + 485 + 50, kEditBox.y}, MK_LBUTTON);  // past the box's end
  Send(WM_LBUTTONUP, POINT{83 + 485 + 50, kEditBox.y});
  // The clipboard is set first so the copy's result shows the drag past the box's end selected the
  // whole content.
  SetClipboard("x");
  Key('C', true);
  EXPECT_EQ(Clipboard(), kFolder);
}

TEST_F(KitInputTest, ALongPathScrollsToKeepTheCaretInView) {
  const std::string path = "D:\\" + std::string(120, 'x') + "\\Quillmere";
  Write(Unit::编辑框EX1, EditboxEx::kContent, path);
  Click(kEditBox);
  Key(VK_END);
  // The pixel width of the whole path, the caret's place at its end; room is the box's 485 pixels
  // less 6 on each side.
  const int end = kit::PrefixWidths(kit::TakeScene(638, 332)[Unit::编辑框EX1].def->font, kit::FromGbk(path)).back();
  const int room = 485 - 2 * 6;
  EXPECT_GT(kit::Input().scroll, 0);
  // The scroll must put the caret inside the visible room: end minus room at least, end at most.
  EXPECT_GE(kit::Input().scroll, end - room);  // the caret at the end is inside
  EXPECT_LE(kit::Input().scroll, end);
  Key(VK_HOME);
  EXPECT_EQ(kit::Input().scroll, 0);
  // Pasting it over a short content scrolls to the caret after it too.
  Key('A', true);
  Key('C', true);
  Write(Unit::编辑框EX1, EditboxEx::kContent, kFolder);
  Key('A', true);
  Key('V', true);
  EXPECT_EQ(Content(), path);
  EXPECT_GE(kit::Input().scroll, end - room);
  // A shorter content written meanwhile starts over at its beginning.
  Key(VK_END);
  // Writing the content resets the caret to its start, which Shift+Right selecting "D" with scroll
  // 0 shows.
  Write(Unit::编辑框EX1, EditboxEx::kContent, kFolder);
  Key(VK_RIGHT, false, true);
  EXPECT_EQ(kit::Input().scroll, 0);
  Key('C', true);
  EXPECT_EQ(Clipboard(), "D");
}

// Left while minimized too: the region is cut to the window's own size, not
// to the minimized window's rectangle.
TEST_F(KitInputTest, LeavingLayeredModeCutsTwoByTwoCorners) {
  // Each pass first switches layered mode on, then off, once shown and once minimized.
  for (bool minimized : {false, true}) {
    SCOPED_TRACE(minimized ? "minimized" : "shown");
    Write(Unit::窗口EX1, WindowEx::kLayeredMode, 1);
    if (minimized) ShowWindow(hwnd_, SW_MINIMIZE);
    Write(Unit::窗口EX1, WindowEx::kLayeredMode, 0);
    if (minimized) ShowWindow(hwnd_, SW_RESTORE);
    // An empty region for GetWindowRgn to copy the window's region into.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(hwnd_, region), ERROR);
    const int right = 638 - 1, bottom = 332 - 1;
    // Only the outermost pixel of each corner lies outside; its neighbours along both edges are
    // inside.
    for (POINT corner : {POINT{0, 0}, POINT{right, 0}, POINT{0, bottom}, POINT{right, bottom}}) {
      EXPECT_FALSE(PtInRegion(region, corner.x, corner.y)) << corner.x << "," << corner.y;
    }
    for (POINT inside : {POINT{1, 0}, POINT{0, 1}, POINT{right - 1, 0}, POINT{right, 1}, POINT{1, bottom},
                         POINT{0, bottom - 1}, POINT{right - 1, bottom}, POINT{right, bottom - 1}}) {
      EXPECT_TRUE(PtInRegion(region, inside.x, inside.y)) << inside.x << "," << inside.y;
    }
    DeleteObject(region);
    // Leaving layered mode also removes the layered extended style.
    EXPECT_EQ(GetWindowLongW(hwnd_, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  }
}

}  // namespace
