#pragma once

#include "engine/Component.h"

#include <string>

namespace mivora::engine {

class Entity;

// What an object means to someone who cannot see the screen, where its components alone do not
// say it. Without this component a button is a button named by the texts on it, a label is text
// and a picture is decoration; this component names a picture that carries meaning, makes a
// group of texts one heading, marks a dialog, or says that a button only hurries what is shown.
class Semantics : public Component {
public:
    enum class Roles : int {
        // As the object's own components say.
        Auto = 0,
        // No role of its own: a button here is not offered (it only hurries what the screen
        // shows anyway), and the texts below it are read as usual.
        None,
        // The texts of the subtree (or the name) as one heading.
        Heading,
        // A picture that carries meaning, read as its name.
        Image,
        // A window over the screen: what lies below it is read as its content.
        Dialog,
    };

    Roles Role() const { return role_; }
    void Role(Roles value) { role_ = value; }
    // Read instead of the texts of the subtree; empty: the texts are read.
    const std::string& Name() const { return name_; }
    void Name(std::string value) { name_ = std::move(value); }
    // Said aloud when it appears and whenever its words change, wherever the reader is.
    bool Live() const { return live_; }
    void Live(bool value) { live_ = value; }

    // Adds the component, or finds the one already there, and sets its role.
    static Semantics& Mark(Entity& entity, Roles role, std::string name = {});

private:
    Roles role_ = Roles::Auto;
    std::string name_;
    bool live_ = false;
};

} // namespace mivora::engine
