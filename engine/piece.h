// The display tree: pieces, their children, input subscriptions and sizes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text.h"

namespace eng {

class Piece;
class Clip;
class Stage;
using PiecePtr = std::shared_ptr<Piece>;

// What a handler learns about the pointer input that reached it.
struct PointerEvent {
    float stageX = 0, stageY = 0;
    Piece* target = nullptr;  // innermost piece that was hit
};

enum class InputKind { Tap, Press };

using PointerHandler = std::function<void(const PointerEvent&)>;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
};

// A text field: the code sets its text, the content sets its look.
struct TextStyle {
    float size = 48;          // glyph height in stage units
    unsigned color = 0xffffffff;  // 0xRRGGBBAA
    bool bold = true;
    int align = 0;            // each line: -1 left, 0 centre, 1 right inside the box
    int valign = 0;           // the block of lines: -1 top, 0 middle, 1 bottom of the box
    float boxW = 200, boxH = 60;
    // A wrapped text breaks into lines that fit the box's width; the box then
    // grows downwards to hold them all, for drawing and for taps alike.
    bool wrap = false;
    float lineHeight = 0;     // stage units from line to line; 0: the font's own
};

class Piece : public std::enable_shared_from_this<Piece> {
public:
    Piece();
    virtual ~Piece();
    // How many pieces exist now, on the stage or off it (for leak checks).
    static long liveCount();
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;

    std::string name;
    std::string className;

    // Transform within the parent, in the parent's units. The setters mark the
    // transform as owned by code, so timeline keyframes no longer move it.
    float x() const { return x_; }
    float y() const { return y_; }
    float z() const { return z_; }
    float scaleX() const { return sx_; }
    float scaleY() const { return sy_; }
    float alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(float v) { x_ = v; byCode_ = true; }
    void setY(float v) { y_ = v; byCode_ = true; }
    void setZ(float v) { z_ = v; byCode_ = true; }
    void setPosition(float px, float py) { x_ = px; y_ = py; byCode_ = true; }
    void setScale(float s) { sx_ = sy_ = s; byCode_ = true; }
    void setScale(float sx, float sy) { sx_ = sx; sy_ = sy; byCode_ = true; }
    void setAlpha(float a) { alpha_ = a; }
    void setVisible(bool v) { visible_ = v; }

    // Width and height as shown in the parent: local bounds times scale.
    float width() const;
    float height() const;
    // Sizing to 0 by 0 hides the piece and takes it out of hit-testing.
    void setSize(float w, float h);
    Rect localBounds() const;

    // Own artwork: an SVG picture drawn at (0, 0) at its natural size, or text.
    void setPicture(std::string pic, float w, float h);
    const std::string& picture() const { return picture_; }
    Rect pictureRect() const { return pictureRect_; }
    void makeText(const TextStyle& style, std::string text = {});
    bool isText() const { return isText_; }
    const TextStyle& textStyle() const { return textStyle_; }
    const std::string& text() const { return text_; }
    void setText(std::string t);
    // The text's lines and size, measured once and kept until the text or its
    // style changes.
    const TextLayout& textLayout() const;
    // The box a text is drawn in and tapped in, in local units.
    Rect textBox() const;
    // An explicit hit area in local units (otherwise the picture or text box).
    void setHitArea(Rect r) { hitArea_ = r; hasHitArea_ = true; }
    // An optional mask: a rectangle in this piece's own units outside which
    // neither the piece nor any of its children is drawn or takes a hit. A
    // masked piece inside another masked piece shows only where both masks
    // overlap. The mask does not change the piece's bounds or size.
    void setMask(Rect r) { mask_ = r; hasMask_ = true; }
    void clearMask() { hasMask_ = false; }
    const Rect* mask() const { return hasMask_ ? &mask_ : nullptr; }
    // A piece that is not hittable lets taps through to what lies beneath.
    void setHittable(bool h) { hittable_ = h; }
    bool hittable() const { return hittable_; }

    // Tree.
    Piece* parent() const { return parent_; }
    const std::vector<PiecePtr>& children() const { return children_; }
    // Adds on top; a child already present moves on top. Taking a piece that a
    // timeline placed makes it the code's: it stays when its span ends.
    void addChild(const PiecePtr& child);
    void addChildAt(const PiecePtr& child, size_t index);
    void removeChild(Piece* child);
    void removeFromParent();
    // Two look-ups. The quiet ones (child, find) answer null for what may
    // truly be absent. The loud ones are for pieces the content must hold:
    // they throw ContentError naming the class of the piece that lacks the
    // child and the child's name, so a renamed piece cannot disable a rule.
    PiecePtr child(std::string_view childName) const;
    // Looks up a '/'-separated path of names below this piece.
    PiecePtr find(std::string_view path) const;
    PiecePtr need(std::string_view path) const;
    Clip& needClip(std::string_view path) const;  // a child that must be a clip
    int childIndex(const Piece* child) const;
    bool onStage() const;
    Stage* stage() const;
    std::string path() const;  // names from the game root down, joined by '/'

    // Input subscriptions, keyed by kind and handler name: subscribing the same
    // name again changes nothing.
    void on(InputKind kind, const std::string& handlerName, PointerHandler fn);
    bool hasHandler(InputKind kind, const std::string& handlerName) const;
    size_t handlerCount(InputKind kind) const;
    // Runs this piece's own handlers of one kind, in subscription order.
    void deliver(InputKind kind, const PointerEvent& ev);

    // Arrival on the stage (this piece itself being added under the stage).
    void onAddedToStage(const std::string& handlerName, std::function<void()> fn);

    // Hit-testing in this piece's parent's coordinates: the innermost hit piece.
    Piece* hitTest(float px, float py);
    // Stage position of a local point.
    void localToStage(float& px, float& py) const;
    void stageToLocal(float& px, float& py) const;

    virtual Clip* asClip() { return nullptr; }
    virtual void tick() {}
    // Called on each piece of a subtree that has just come on the stage,
    // parents before their children.
    virtual void cameOnStage() {}

    // Bookkeeping for timeline-placed pieces.
    bool spanOwned = false;
    int spanIndex = -1;
    bool transformByCode() const { return byCode_; }
    void setTransformFromTimeline(float px, float py, float sx, float sy, float a);

    // A projection for 3D-placed descendants; the game sets it once.
    struct Projection { float fieldOfView = 0, centerX = 0, centerY = 0; };
    void setPerspective(float fov, float cx, float cy);
    const Projection* perspective() const { return hasProjection_ ? &projection_ : nullptr; }
    int perspectiveChanges() const { return projectionChanges_; }

private:
    friend class Stage;
    void attach(Piece* newParent);
    void fireAddedToStage();
    static void arriveOnStage(const PiecePtr& p);

    Piece* parent_ = nullptr;
    std::vector<PiecePtr> children_;
    float x_ = 0, y_ = 0, z_ = 0, sx_ = 1, sy_ = 1, alpha_ = 1;
    bool visible_ = true;
    bool hittable_ = true;
    bool byCode_ = false;
    std::string picture_;
    Rect pictureRect_;
    bool isText_ = false;
    TextStyle textStyle_;
    std::string text_;
    mutable TextLayout layout_;
    mutable bool layoutValid_ = false;
    Rect hitArea_;
    bool hasHitArea_ = false;
    Rect mask_;
    bool hasMask_ = false;
    struct Sub { InputKind kind; std::string name; PointerHandler fn; };
    std::vector<Sub> subs_;
    std::vector<std::pair<std::string, std::function<void()>>> addedSubs_;
    Projection projection_;
    bool hasProjection_ = false;
    int projectionChanges_ = 0;
};

}  // namespace eng
