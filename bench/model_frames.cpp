#include "model_frames.h"

#include "app/main_loop.h"
#include "console/console.h"
#include "console/program_end.h"
#include "model/session.h"
#include "support/scripted_keyboard.h"

namespace {

// Plays the script and keeps every frame shown, not only the last one.
class RecordingKeyboard final : public Keyboard {
 public:
  explicit RecordingKeyboard(std::string_view keys) { script_.Type(keys); }

  KeyEvent NextKey(const ScreenModel& screen) override {
    frames_.push_back(screen);
    return script_.NextKey(screen);
  }

  std::vector<ScreenModel> TakeFrames() { return std::move(frames_); }

 private:
  ScriptedKeyboard script_;
  std::vector<ScreenModel> frames_;
};

}  // namespace

std::vector<ScreenModel> ModelFrames(std::string_view keys) {
  RecordingKeyboard keyboard(keys);
  Console console(keyboard);
  CalculatorSession session;
  try {
    RunCalculator(session, console);
  } catch (const ScriptEnded&) {
  } catch (const ProgramEnd&) {
  }
  return keyboard.TakeFrames();
}
