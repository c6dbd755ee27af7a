// The program as a whole: the main window with every screen, registered in the screen
// registry, and the main window's load that runs the start-up.
#pragma once

#include <memory>

#include "app/forms.h"
#include "platform/single_instance.h"

namespace tavelin {

class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The main window's load: the start-up sequence, then the first composition of the address
    // preview. False when the program must end (a second instance, or a start-up failure).
    bool Load();

    MDIForm1& main() { return *main_; }
    // Held from the single-instance test of the start-up until the program ends.
    std::unique_ptr<SingleInstance> instanceLock;

private:
    Forms previous_;
    Program* previousProgram_;
    std::unique_ptr<MDIForm1> main_;
};

// The program whose screens the registry holds.
Program* RunningProgram();

}  // namespace tavelin
