/*
 * Turns an SDL event into one line of text and back. observed copies the event and adds what has
 * to be looked up at that moment; toLine writes a kind word and then the fields as numbers or hex
 * text; fromLine picks a branch by the kind word and fills a fresh event in the same field order.
 * The two must change together, since the fields carry no names and a moved one would be read as
 * its neighbour. Fields outside the line, such as the timestamp, are not carried over.
 */
#include "app/SessionEvent.h"

#include <sstream>

#include "app/SessionRecording.h"
#include "media/PointerPosition.h"

namespace {

// A typed text that fits the event; false for anything else.
bool textFromHex(const std::string& hex, char* text, size_t capacity)
{
    std::string bytes;
    // A size equal to capacity is refused too, because the copy needs one more byte for the
    // closing zero: a 32-byte buffer takes at most 31 bytes of text.
    if (!SessionRecording::fromHex(hex, bytes) || bytes.size() >= capacity) return false;
    SDL_strlcpy(text, bytes.c_str(), capacity);
    return true;
}

const char* upOrDown(Uint32 type, Uint32 down)
{
    return type == down ? "down" : "up";
}

} // namespace

SessionEvent SessionEvent::observed(const SDL_Event& e)
{
    SessionEvent noted;
    noted.event = e;
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) pointerPosition(e, noted.pointer.x, noted.pointer.y);
    // For an added pad SDL gives a device index, which can shift as pads come and go, while
    // removal and later button events carry the instance id.
    if (e.type == SDL_CONTROLLERDEVICEADDED) noted.padId = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
    return noted;
}

std::string SessionEvent::toLine() const
{
    const SDL_Event& e = event;
    std::ostringstream line;
    switch (e.type) {
    case SDL_QUIT: line << "quit"; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Pressing A without modifiers gives `key down 97 4 0 0`. The repeat is a Uint8, which a
        // stream would print as a character, hence the cast to int.
        line << "key " << upOrDown(e.type, SDL_KEYDOWN) << ' ' << e.key.keysym.sym << ' ' << e.key.keysym.scancode
             << ' ' << e.key.keysym.mod << ' ' << int(e.key.repeat);
        break;
    // Hex keeps spaces and line ends in the typed text from splitting the line or its fields.
    case SDL_TEXTINPUT: line << "text " << SessionRecording::toHex(e.text.text); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        line << "button " << upOrDown(e.type, SDL_MOUSEBUTTONDOWN) << ' ' << int(e.button.button) << ' '
             << int(e.button.clicks) << ' ' << e.button.x << ' ' << e.button.y << ' ' << pointer.x << ' '
             << pointer.y;
        break;
    case SDL_MOUSEMOTION: line << "motion " << e.motion.x << ' ' << e.motion.y << ' ' << e.motion.state; break;
    case SDL_WINDOWEVENT:
        line << "window " << int(e.window.event) << ' ' << e.window.data1 << ' ' << e.window.data2;
        break;
    case SDL_CONTROLLERDEVICEADDED: line << "pad added " << e.cdevice.which << ' ' << padId; break;
    case SDL_CONTROLLERDEVICEREMOVED: line << "pad removed " << e.cdevice.which; break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        line << "pad button " << upOrDown(e.type, SDL_CONTROLLERBUTTONDOWN) << ' ' << e.cbutton.which << ' '
             << int(e.cbutton.button);
        break;
    case SDL_CONTROLLERAXISMOTION:
        line << "pad axis " << e.caxis.which << ' ' << int(e.caxis.axis) << ' ' << e.caxis.value;
        break;
    default:
        // The game looks at no other event's fields; its type is enough to hand it the same event again.
        line << "other " << e.type;
        break;
    }
    return line.str();
}

bool SessionEvent::fromLine(const std::string& text, SessionEvent& out)
{
    // Starts afresh so that nothing from an earlier line stays in `out`.
    out = SessionEvent();
    SDL_Event& e = out.event;
    std::istringstream line(text);
    std::string kind;
    std::string dir;
    line >> kind;
    if (kind == "quit") {
        e.type = SDL_QUIT;
    } else if (kind == "key") {
        // Read as ints first: extracting straight into a Uint8 would take one character, turning a
        // 1 into 49.
        int sym = 0, scancode = 0, mod = 0, repeat = 0;
        line >> dir >> sym >> scancode >> mod >> repeat;
        e.type = dir == "down" ? SDL_KEYDOWN : SDL_KEYUP;
        // The line has no state field, as SDL's state follows from the type; it is rebuilt here
        // for code that reads it.
        e.key.state = dir == "down" ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
        e.key.keysym.mod = static_cast<Uint16>(mod);
        e.key.repeat = static_cast<Uint8>(repeat);
    } else if (kind == "text") {
        std::string hex;
        line >> hex;
        e.type = SDL_TEXTINPUT;
        if (!textFromHex(hex, e.text.text, sizeof(e.text.text))) return false;
    } else if (kind == "button") {
        int button = 0, clicks = 0;
        line >> dir >> button >> clicks >> e.button.x >> e.button.y >> out.pointer.x >> out.pointer.y;
        e.type = dir == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.state = dir == "down" ? SDL_PRESSED : SDL_RELEASED;
        e.button.button = static_cast<Uint8>(button);
        e.button.clicks = static_cast<Uint8>(clicks);
    } else if (kind == "motion") {
        e.type = SDL_MOUSEMOTION;
        line >> e.motion.x >> e.motion.y >> e.motion.state;
    } else if (kind == "window") {
        int what = 0;
        line >> what >> e.window.data1 >> e.window.data2;
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(what);
    } else if (kind == "pad") {
        line >> dir;
        if (dir == "added") {
            e.type = SDL_CONTROLLERDEVICEADDED;
            line >> e.cdevice.which >> out.padId;
        } else if (dir == "removed") {
            e.type = SDL_CONTROLLERDEVICEREMOVED;
            line >> e.cdevice.which;
        } else if (dir == "button") {
            std::string state;
            int button = 0;
            line >> state >> e.cbutton.which >> button;
            e.type = state == "down" ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.state = state == "down" ? SDL_PRESSED : SDL_RELEASED;
            e.cbutton.button = static_cast<Uint8>(button);
        } else if (dir == "axis") {
            int axis = 0, value = 0;
            line >> e.caxis.which >> axis >> value;
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.axis = static_cast<Uint8>(axis);
            e.caxis.value = static_cast<Sint16>(value);
        } else {
            return false;
        }
    } else if (kind == "other") {
        line >> e.type;
    } else {
        return false;
    }
    // Missing or non-numeric fields set the fail bit. Reaching the end of the line after the last
    // field does not, and extra words are ignored.
    return !line.fail();
}
