#pragma once
// The panel Frame2 of the sale screen, " Inutilizar faixa de números ": hidden until a
// double-click on Image7, hidden again by "Sair". Its controls stand on the sale screen itself
// (the form model has no containers): shown and hidden together. Each tool runs inside the
// Click of its button; while one runs, the panel's other buttons do nothing, and "Sair" or Esc
// end the tool's waits ("Aguardando..").
//
// Check1 ("Avisar quando acabar.") is a button that toggles its mark, kept in its tag ("1"
// checked, the start) and shown in its caption.
#include <cstdint>
#include <string>

#include "core/context.h"

namespace till {
class ABERTO;
}

namespace fiscal::numbers {

class NumberPanel {
public:
    // Adds the panel's controls to the sale screen, hidden; the sale screen's own Text4 (the
    // series box) is taken over, Text5 added when the screen lacks it.
    NumberPanel(till::Context& ctx, till::ABERTO& sale);

    void show();
    void hide();
    bool shown() const;

    // A box of the Text2 array: its text, and read as a number (the number at its start).
    std::string boxText(int index) const;
    int64_t boxNumber(int index) const;
    // The series box Text4, trimmed.
    std::string seriesTyped() const;
    // Focus to a box of the panel.
    void focus(const char* name, int index = -1);
    // Label11(2): the number being handled, or "Aguardando..".
    void progress(const std::string& text);
    // The message box of the tools (OK, "Quelmar Sistemas").
    void message(const std::string& text);
    // Waits on the clock, letting "Sair" and Esc through: true when one of them ended the wait.
    bool waitOrStop(int64_t ms);
    // PODE_CONTINUAR.WAV when Check1 is checked and the voice prompts are on.
    void completionPrompt();
    // Moves every control of the panel down by dy twips (up when negative).
    void moveBy(int dy);
    // Runs a tool unless one is already running (a click during a tool's wait).
    void runTool(void (*tool)(NumberPanel&));

    till::Context& ctx;
    till::ABERTO& sale;

private:
    void build();
    void seriesRule();
    bool running_ = false;
    bool stopAsked_ = false;
};

// The tools, each run by its button.
void INUTILIZAR_NOTAS_NAO_ENVIADAS_DE_ATE(NumberPanel& panel);  // Command1(0)
void queryTool(NumberPanel& panel);                              // Command3
void keyListTool(NumberPanel& panel);                            // Command5
void xmlResendTool(NumberPanel& panel);                          // Command2
void tableRebuild(NumberPanel& panel);                           // Command6
void replayTool(NumberPanel& panel);                             // Command4

}  // namespace fiscal::numbers
