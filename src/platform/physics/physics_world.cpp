/*
 * Runs the Bullet simulation behind the scene's bodies, colliders, wheels and joints, and tells
 * components what touched. A step copies poses moved by game code into Bullet, runs the wheels,
 * advances the solver, writes the results back to the transforms, then compares touching pairs
 * with the last step's to decide which reports to send. States are kept in joining order, bodies
 * and colliders take serials from one counter, and the Bullet objects point back to them. Rays
 * test the bodies one by one and the static shapes through a tree of boxes, which a focus can
 * narrow further.
 */
#include "platform/physics/physics_world.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/wheel_collider.h"

namespace Platform {

namespace {

// Stored in each Bullet object's user index 2 to say what its user pointer is: a BodyState for
// KindBody, a ColliderState for KindCollider. The plain user index holds the layer. Code that
// casts the pointer must look at the kind first.
enum ObjectKind { KindBody = 1, KindCollider = 2 };

// Touching within this distance counts as contact (Bullet keeps points a little apart too).
constexpr btScalar kTouch = btScalar(0.005);

bool Running(const Component& c) {
    return c.enabled() && !c.IsDestroyed() && !c.IsMarkedForDestruction() && c.IsActiveAndEnabled() &&
           c.gameObject().activeInHierarchy();
}

struct PairKey {
    std::uint64_t a, b;  // registration serials, a < b
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

// A touching pair as seen after a step.
struct Touch {
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normalOnB{0, 1, 0};  // from b towards a
    float relativeSpeed = 0;
};

// Touching pairs sorted by key: a flat list, found by halving.
using PairList = std::vector<std::pair<PairKey, Touch>>;

bool KeyLess(const std::pair<PairKey, Touch>& x, const std::pair<PairKey, Touch>& y) { return x.first < y.first; }

// Calls f(key, touch, found) for each entry of `of` in turn, found telling whether `in` holds its
// key; both in key order, so one walk along `in` serves them all (as a search for each would).
template <typename F>
void ForEachMatched(const PairList& of, const PairList& in, F&& f) {
    // Neither list is searched: j only moves forward. With keys 1, 3, 4 matched against 2, 3, key
    // 1 stops at 2 and is not found, key 3 moves j on one and is found, and key 4 runs off the end
    // and is not found. Input out of order would make j pass entries by and miss matches.
    std::size_t j = 0;
    for (const auto& [key, touch] : of) {
        while (j < in.size() && in[j].first < key) ++j;
        f(key, touch, j < in.size() && in[j].first == key);
    }
}

// In key order, equal keys kept in the order they came (as std::stable_sort, which asks the heap
// for room each time): a step's few pairs by insertion, most of them already in order.
void SortByKey(PairList& list) {
    // Insertion moves a late item left past greater keys: for 2, 5, 3 the item 3 shifts 5 right
    // and lands second. That can cost the square of the length, so longer lists go to the library
    // sort. Both keep equal keys in arrival order, which Gather relies on to keep a trigger pair's
    // first contact.
    if (list.size() > 32) {
        std::stable_sort(list.begin(), list.end(), KeyLess);
        return;
    }
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (!KeyLess(list[i], list[i - 1])) continue;
        auto item = list[i];
        std::size_t j = i;
        for (; j > 0 && KeyLess(item, list[j - 1]); --j) list[j] = list[j - 1];
        list[j] = item;
    }
}

const Touch* FindPair(const PairList& list, const PairKey& key) {
    auto it = std::lower_bound(list.begin(), list.end(), key,
                               [](const std::pair<PairKey, Touch>& e, const PairKey& k) { return e.first < k; });
    return it != list.end() && it->first == key ? &it->second : nullptr;
}

class LayerFilter : public btOverlapFilterCallback {
public:
    // Bullet asks this when two boxes begin to overlap, before a pair is made. Groups and masks
    // come first, then the layer matrix, then the shared body test, and last the objects' own
    // ignore lists, through which a joint keeps its two bodies from colliding.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        if (!Physics::LayersCollide(o0->getUserIndex(), o1->getUserIndex())) return false;
        // A trigger riding on a body never touches that body.
        const void* b0 = o0->getUserIndex2() == KindBody ? o0->getUserPointer()
                                                         : static_cast<ColliderState*>(o0->getUserPointer())->body;
        const void* b1 = o1->getUserIndex2() == KindBody ? o1->getUserPointer()
                                                         : static_cast<ColliderState*>(o1->getUserPointer())->body;
        // A static collider has no body, so two nulls must not count as the same body.
        if (b0 && b0 == b1) return false;
        return o0->checkCollideWith(o1) && o1->checkCollideWith(o0);
    }
};

btVector3 B(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
Vec3 V(const btVector3& v) { return Vec3(float(v.x()), float(v.y()), float(v.z())); }
// Quat takes w first while btQuaternion takes x, y, z, w, so the order changes in both directions
// here.
btQuaternion B(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quat Q(const btQuaternion& q) { return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z())); }
btTransform Pose(const Vec3& p, const Quat& q) { return btTransform(B(q), B(p)); }

Vec3 AbsScale(const Transform& t) {
    const Vec3 s = t.LossyScale();
    return Vec3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

// A segment from -> to, tested against boxes.
struct Segment {
    Segment(const btVector3& from, const btVector3& to) : from(from) {
        const btVector3 d = to - from;
        for (int i = 0; i < 3; ++i) {
            flat[i] = std::fabs(d[i]) < btScalar(1e-12);
            inv[i] = flat[i] ? btScalar(0) : btScalar(1) / d[i];
        }
    }
    // Whether the segment meets the box before share max; where it enters.
    bool Crosses(const btVector3& lo, const btVector3& hi, btScalar max, btScalar& enter) const {
        // Each axis narrows the span t0 to t1 of the segment that lies between its two faces.
        // Running from x = 0 to 10 against a box from 2 to 4 gives 0.2 to 0.4, so enter is 0.2;
        // with max at 0.1 the span is empty and the box is skipped. A start inside the box gives
        // enter 0. A box entered exactly at max still counts, so a hit at an equal distance gets
        // compared.
        btScalar t0 = 0, t1 = max;
        for (int i = 0; i < 3; ++i) {
            if (flat[i]) {
                if (from[i] < lo[i] || from[i] > hi[i]) return false;
                continue;
            }
            btScalar a = (lo[i] - from[i]) * inv[i], b = (hi[i] - from[i]) * inv[i];
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            if (t0 > t1) return false;
        }
        enter = t0;
        return true;
    }
    btVector3 from, inv;
    bool flat[3];
};

// A tree of boxes over shapes that stay where they are, for rays: built top down by
// halving the longest spread of their middles, a node's first child right after it.
class RayTree {
public:
    struct Item {
        const btCollisionObject* object;
        btVector3 lo, hi;
    };

    void Build(const std::vector<const btCollisionObject*>& objects) {
        // Items come from the boxes the broadphase holds, so an object outside the world has none
        // and is left out. The tree keeps raw object pointers: once an object leaves, it must be
        // rebuilt before it is walked again.
        nodes_.clear();
        items_.clear();
        std::vector<Item> work;
        work.reserve(objects.size());
        for (const btCollisionObject* o : objects) {
            const btBroadphaseProxy* p = o->getBroadphaseHandle();
            if (!p) continue;
            // A hair wider than the shape's box, so a ray grazing a face still reaches the exact test.
            const btVector3 pad = (p->m_aabbMax - p->m_aabbMin) * btScalar(1e-4) + btVector3(1e-4f, 1e-4f, 1e-4f);
            work.push_back({o, p->m_aabbMin - pad, p->m_aabbMax + pad});
        }
        if (work.empty()) return;
        nodes_.reserve(work.size() * 2);
        items_.reserve(work.size());
        BuildRange(work, 0, work.size());
    }
    bool Empty() const { return nodes_.empty(); }

    // Calls visit(object) for each object whose box the segment from -> to crosses before
    // limit() (a share of the segment, which visit may shorten); nearer boxes first.
    template <typename Visit, typename Limit>
    void Walk(const btVector3& from, const btVector3& to, Visit&& visit, Limit&& limit) const {
        if (nodes_.empty()) return;
        const Segment seg(from, to);
        btScalar enter = 0;
        if (!seg.Crosses(nodes_[0].lo, nodes_[0].hi, limit(), enter)) return;
        // An inner node taken off puts at most two back, so the stack grows by at most one a
        // level. Halving keeps the depth near log2 of the count, about 20 levels for a million
        // shapes, well inside 64 slots.
        int stack[64];
        int depth = 0;
        stack[depth++] = 0;
        while (depth > 0) {
            const Node& n = nodes_[std::size_t(stack[--depth])];
            if (n.count > 0) {
                // A leaf's items are handed over without testing each one's own box, so visit must
                // do the exact test itself.
                for (int i = 0; i < n.count; ++i) visit(items_[std::size_t(n.first + i)].object);
                continue;
            }
            const int a = int(&n - nodes_.data()) + 1, b = n.right;
            const btScalar max = limit();
            btScalar ea = 0, eb = 0;
            const bool ha = seg.Crosses(nodes_[std::size_t(a)].lo, nodes_[std::size_t(a)].hi, max, ea);
            const bool hb = seg.Crosses(nodes_[std::size_t(b)].lo, nodes_[std::size_t(b)].hi, max, eb);
            if (ha && hb) {
                // The nearer one on top, tried first.
                stack[depth++] = ea <= eb ? b : a;
                stack[depth++] = ea <= eb ? a : b;
            } else if (ha) {
                stack[depth++] = a;
            } else if (hb) {
                stack[depth++] = b;
            }
        }
    }

    // Adds the items whose boxes overlap the box lo..hi.
    // Each node goes on the stack only when its box overlaps, in the same order as a walk
    // that tested them as they came off it.
    void Gather(const btVector3& lo, const btVector3& hi, std::vector<Item>& out) const {
        if (nodes_.empty() || !Overlap(nodes_[0].lo, nodes_[0].hi, lo, hi)) return;
        int stack[64];
        int depth = 0;
        stack[depth++] = 0;
        while (depth > 0) {
            const int index = stack[--depth];
            const Node& n = nodes_[std::size_t(index)];
            if (n.count > 0) {
                for (int i = 0; i < n.count; ++i) {
                    const Item& it = items_[std::size_t(n.first + i)];
                    if (Overlap(it.lo, it.hi, lo, hi)) out.push_back(it);
                }
                continue;
            }
            const Node& second = nodes_[std::size_t(n.right)];
            if (Overlap(second.lo, second.hi, lo, hi)) stack[depth++] = n.right;
            const Node& first = nodes_[std::size_t(index + 1)];
            if (Overlap(first.lo, first.hi, lo, hi)) stack[depth++] = index + 1;
        }
    }

private:
    static bool Overlap(const btVector3& alo, const btVector3& ahi, const btVector3& blo, const btVector3& bhi) {
        return alo.x() <= bhi.x() && blo.x() <= ahi.x() && alo.y() <= bhi.y() && blo.y() <= ahi.y() &&
               alo.z() <= bhi.z() && blo.z() <= ahi.z();
    }
    struct Node {
        btVector3 lo, hi;
        int first = 0, count = 0;  // a leaf: items [first, first + count)
        int right = 0;             // an inner node: its second child (the first follows it)
    };
    int BuildRange(std::vector<Item>& work, std::size_t begin, std::size_t end) {
        // The node is appended before its children are built, which puts the first child at index
        // + 1. Fields are written through the index, not a kept reference, so they stay right if
        // the vector grows.
        const int index = int(nodes_.size());
        nodes_.emplace_back();
        btVector3 lo = work[begin].lo, hi = work[begin].hi;
        btVector3 clo = (work[begin].lo + work[begin].hi) * 0.5f, chi = clo;
        for (std::size_t i = begin; i < end; ++i) {
            lo.setMin(work[i].lo);
            hi.setMax(work[i].hi);
            const btVector3 c = (work[i].lo + work[i].hi) * 0.5f;
            clo.setMin(c);
            chi.setMax(c);
        }
        nodes_[std::size_t(index)].lo = lo;
        nodes_[std::size_t(index)].hi = hi;
        const btVector3 spread = chi - clo;
        // Shapes whose middles all coincide cannot be told apart by splitting, so they share one
        // leaf however many there are.
        if (end - begin <= 2 || spread.length2() <= 0) {
            nodes_[std::size_t(index)].first = int(items_.size());
            nodes_[std::size_t(index)].count = int(end - begin);
            for (std::size_t i = begin; i < end; ++i) items_.push_back(work[i]);
            return index;
        }
        const int axis = spread.maxAxis();
        // nth_element only puts the lower half before mid, without a full sort: 5 items split 2
        // and 3, and the 3 split 1 and 2. Comparing lo + hi compares twice the middle, which gives
        // the same order.
        const std::size_t mid = begin + (end - begin) / 2;
        std::nth_element(work.begin() + std::ptrdiff_t(begin), work.begin() + std::ptrdiff_t(mid),
                         work.begin() + std::ptrdiff_t(end), [axis](const Item& x, const Item& y) {
                             return x.lo[axis] + x.hi[axis] < y.lo[axis] + y.hi[axis];
                         });
        BuildRange(work, begin, mid);
        const int right = BuildRange(work, mid, end);
        nodes_[std::size_t(index)].right = right;
        return index;
    }

    std::vector<Node> nodes_;
    std::vector<Item> items_;
};

}  // namespace

// Everything one world owns. The Bullet parts come before world because it holds pointers to them
// and members are destroyed in reverse order. The state lists come after it, so they would go
// first: Clear, run by the destructor, takes each object out of the world before that happens.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    LayerFilter filter;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    // One counter serves bodies and colliders, so a body's serial never equals a collider's and
    // both can stand in one pair key. It only grows, so the lower serial joined earlier.
    std::uint64_t nextSerial = 1;
    std::vector<std::unique_ptr<BodyState>> bodies;        // in joining order
    std::vector<std::unique_ptr<ColliderState>> colliders; // in joining order
    std::vector<ColliderState*> triggers;                   // the colliders above with an object of their own that are triggers
    std::unordered_map<std::uint64_t, ColliderState*> bySerial;
    std::vector<WheelCollider*> wheels;
    std::vector<std::unique_ptr<JointState>> joints;
    // Static solid shapes stay where they joined: rays find them in a tree of their boxes,
    // built again when one joins or leaves.
    RayTree staticRays;
    bool staticRaysDirty = true;
    // While a RayFocus lives: its box and the static shapes near it.
    struct Focus {
        bool on = false;
        btVector3 lo, hi;
        std::vector<RayTree::Item> near;
    } focus;

    PairList triggerPairs;   // touching after the last step
    PairList collisionPairs; // by body (or static collider) serials
    PairList nextTriggers, nextCollisions;  // a step's, gathered (kept for their room)
    // True while hooks run in Report. Reset reads it to know that this object is still in use
    // further up the call stack.
    bool delivering = false;

    Impl() { Create(); }
    ~Impl() { Clear(); }

    void Create() {
        world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        world->getPairCache()->setOverlapFilterCallback(&filter);
        world->setGravity(B(Physics::gravity()));
        world->getSolverInfo().m_numIterations = 12;
        gDeactivationTime = 1.0f;  // a body still for a second sleeps
        // Only moving objects need new boxes each step; static ones are placed when they join
        // (and when game code moves a static trigger).
        world->setForceUpdateAllAabbs(false);
    }

    // Constraints go first, then collider objects, then bodies, each taken out of the world while
    // the state that owns it is still alive. Colliders and rigid bodies get a null _state, so a
    // later remove call for them returns at once and an add call registers them afresh. No trigger
    // ends are told here.
    void Clear() {
        if (!world) return;
        for (auto& j : joints)
            if (j->constraint) world->removeConstraint(j->constraint.get());
        joints.clear();
        for (auto& c : colliders) {
            if (c->object) world->removeCollisionObject(c->object.get());
            if (c->owner) c->owner->_state = nullptr;
        }
        for (auto& b : bodies) {
            if (b->body) world->removeRigidBody(b->body.get());
            if (b->owner) b->owner->_state = nullptr;
        }
        colliders.clear();
        triggers.clear();
        staticRaysDirty = true;
        focus.on = false;
        bodies.clear();
        bySerial.clear();
        wheels.clear();
        triggerPairs.clear();
        collisionPairs.clear();
        nextTriggers.clear();
        nextCollisions.clear();
    }

    // --- shapes -----------------------------------------------------------

    std::unique_ptr<btCollisionShape> MakeShape(ColliderState& cs, bool dynamic) {
        // dynamic is true only for a solid collider on a body that is not kinematic, and it
        // matters to meshes alone. Sizes have a floor of 0.001, so a zero size or scale still
        // gives Bullet a usable shape. Null means there is nothing to collide with, and
        // AddCollider then registers nothing.
        Collider& c = *cs.owner;
        const Vec3 s = AbsScale(c.transform());
        if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
            const Vec3 h = glm::max(box->size * s * 0.5f, Vec3(0.001f));
            return std::make_unique<btBoxShape>(B(h));
        }
        if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
            const float r = std::max(0.001f, sphere->radius * std::max({s.x, s.y, s.z}));
            return std::make_unique<btSphereShape>(r);
        }
        if (auto* cap = dynamic_cast<CapsuleCollider*>(&c)) {
            const int axis = std::clamp(cap->direction, 0, 2);
            const float along = s[axis];
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float r = std::max(0.001f, cap->radius * across);
            // Bullet counts only the straight part between the caps: a height of 2 with radius 0.5
            // leaves 1. A height of 0.8 would leave -0.2 and becomes 0, which is a plain sphere.
            const float h = std::max(0.0f, cap->height * along - 2 * r);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
        if (auto* mc = dynamic_cast<MeshCollider*>(&c)) {
            auto mesh = mc->ResolvedMesh();
            if (!mesh || mesh->indices.size() < 3) return nullptr;
            if (dynamic) {
                // Bullet's triangle mesh shape is meant for things that forces do not move, so a
                // dynamic body gets the convex hull of the points, with hollows filled in. False
                // puts off the bounds until recalcLocalAabb has every point.
                auto hull = std::make_unique<btConvexHullShape>();
                for (const auto& p : mesh->positions) hull->addPoint(B(p * s), false);
                hull->recalcLocalAabb();
                return hull;
            }
            // The triangle shape only points at this mesh, so the collider state owns it beside
            // the shape. An index past the positions drops its triangle, and leftover indices that
            // do not make a full three are ignored.
            cs.mesh = std::make_unique<btTriangleMesh>();
            for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
                const auto i0 = mesh->indices[i], i1 = mesh->indices[i + 1], i2 = mesh->indices[i + 2];
                if (i0 >= mesh->positions.size() || i1 >= mesh->positions.size() || i2 >= mesh->positions.size())
                    continue;
                cs.mesh->addTriangle(B(mesh->positions[i0] * s), B(mesh->positions[i1] * s),
                                     B(mesh->positions[i2] * s), true);
            }
            if (cs.mesh->getNumTriangles() == 0) return nullptr;
            return std::make_unique<btBvhTriangleMeshShape>(cs.mesh.get(), true);
        }
        return nullptr;
    }

    // World pose of a collider's shape: its object's pose moved by center.
    static btTransform ShapeWorld(const Collider& c) {
        // center is given in the object's own units, so it is scaled and turned before it is added
        // to the position. The result carries no scale, as that already went into the shape.
        const Transform& t = c.transform();
        const Quat r = t.Rotation();
        return Pose(t.Position() + r * (c.center * t.LossyScale()), r);
    }

    static btTransform BodyWorld(const RigidBody& rb) {
        // Bullet keeps a body's origin at its centre of mass, so the body frame sits at
        // centerOfMass, turned with the object but not scaled. PostStep takes the same offset off
        // again.
        const Transform& t = rb.transform();
        const Quat r = t.Rotation();
        return Pose(t.Position() + r * rb.centerOfMass, r);
    }

    // --- bodies -----------------------------------------------------------

    BodyState* FindBodyFor(const SceneObject& o) {
        // Gives the nearest registered rigid body at or above the object. One without state is
        // passed over, and that is what makes its colliders static, or part of a higher body, once
        // RemoveBody has cleared it.
        for (const SceneObject* p = &o; p; p = p->Parent())
            if (auto* rb = p->GetComponent<RigidBody>(); rb && rb->State()) return rb->State();
        return nullptr;
    }

    // Rebuilds the compound from the children, with mass, flags and settings, and joins the world
    // again. The body is taken out first, because its filter group and its place among moving or
    // static bodies are settled when it is added. Its contacts are dropped with it and have to be
    // found again by a step.
    void BuildBodyShape(BodyState& bs) {
        RigidBody& rb = *bs.owner;
        btRigidBody* body = bs.body.get();
        const bool inWorld = body->isInWorld();
        if (inWorld) world->removeRigidBody(body);
        bs.compound = std::make_unique<btCompoundShape>();
        const btTransform bodyWorld = BodyWorld(rb);
        // Children are placed relative to the centre of mass: with centerOfMass (0, -0.5, 0) a box
        // at the object's origin sits at y = 0.5 in the body frame. childIndex must match the
        // compound's order, as SideOf turns a contact's child index back into a collider.
        const btTransform inv = bodyWorld.inverse();
        for (std::size_t i = 0; i < bs.children.size(); ++i) {
            ColliderState* cs = bs.children[i];
            cs->childIndex = int(i);
            bs.compound->addChildShape(inv * ShapeWorld(*cs->owner), cs->shape.get());
        }
        // Bullet reads zero mass as a body that forces do not move, which a kinematic one must be.
        // Any other body keeps at least 1e-4, so a mass of 0 does not turn it static.
        const float mass = rb.isKinematic ? 0.0f : std::max(rb.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        btCollisionShape* shape = bs.compound.get();
        if (bs.children.empty()) {
            // A body must have a shape, so one without colliders gets a small sphere.
            // CF_NO_CONTACT_RESPONSE, set below, keeps it from pushing anything, and rays skip it.
            bs.empty = std::make_unique<btSphereShape>(0.05f);
            shape = bs.empty.get();
        }
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        body->setCollisionShape(shape);
        body->setMassProps(mass, inertia);
        body->updateInertiaTensor();
        int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (rb.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (bs.children.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body->setCollisionFlags(flags);
        // A kinematic body never sleeps. setActivationState does not leave DISABLE_DEACTIVATION,
        // so a body that stops being kinematic needs forceActivationState.
        if (rb.isKinematic) body->setActivationState(DISABLE_DEACTIVATION);
        else if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
        ApplyBodySettings(bs);
        const int group = rb.isKinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
        world->addRigidBody(body, group, btBroadphaseProxy::AllFilter);
        // addRigidBody gives a dynamic body the world's gravity, so its own choice has to come
        // after it.
        if (!rb.isKinematic) body->setGravity(rb.useGravity ? B(Physics::gravity()) : btVector3(0, 0, 0));
        bs.shapeDirty = false;
    }

    void ApplyBodySettings(BodyState& bs) {
        RigidBody& rb = *bs.owner;
        btRigidBody* body = bs.body.get();
        body->setDamping(std::clamp(rb.drag, 0.0f, 1.0f), std::clamp(rb.angularDrag, 0.0f, 1.0f));
        body->setAngularFactor(btVector3(rb.freezeRotationX ? 0 : 1, rb.freezeRotationY ? 0 : 1,
                                         rb.freezeRotationZ ? 0 : 1));
        body->setSleepingThresholds(0.12f, 0.12f);
        // LayerFilter and the ray and overlap tests read the layer from here, not from the scene
        // object, so a changed layer counts only after this runs again.
        body->setUserIndex(rb.gameObject().layer);
        body->setFriction(0.6f);
        body->setRestitution(0.05f);
        body->setRollingFriction(0.0f);
        // A body that moves more than 0.5 in one step is swept with a sphere of radius 0.2, to
        // catch thin shapes it would otherwise jump over. At a step of 0.02 s that means above 25
        // units a second.
        body->setCcdMotionThreshold(0.5f);
        body->setCcdSweptSphereRadius(0.2f);
    }

    void AddBody(RigidBody& rb) {
        // Does nothing for a body that has already joined. _state is set before ReattachBelow
        // runs, since FindBodyFor finds only bodies that have one. Each solid collider that joins
        // rebuilds the body; the rebuild after that also covers a body that got none. Joints come
        // last, once the body is in the world.
        if (rb._state) return;
        auto bs = std::make_unique<BodyState>();
        bs->owner = &rb;
        bs->serial = nextSerial++;
        bs->motion = std::make_unique<btDefaultMotionState>(BodyWorld(rb));
        btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, 1e-4f), bs->motion.get(), nullptr);
        bs->body = std::make_unique<btRigidBody>(info);
        bs->body->setUserPointer(bs.get());
        bs->body->setUserIndex2(KindBody);
        bs->body->setWorldTransform(BodyWorld(rb));
        bs->body->setInterpolationWorldTransform(BodyWorld(rb));
        rb._state = bs.get();
        BodyState* raw = bs.get();
        bodies.push_back(std::move(bs));
        RememberPose(*raw);
        raw->prevPos = raw->curPos = rb.transform().Position();
        raw->prevRot = raw->curRot = rb.transform().Rotation();
        // Colliders below that were static (or on a body further up) now ride on this one.
        ReattachBelow(rb.gameObject());
        BuildBodyShape(*raw);
        RefreshJointsOf(raw);
    }

    void RemoveBody(RigidBody& rb) {
        // Joints and collision pairs go first, while the body is still whole. removing then stops
        // each leaving rider from rebuilding a body that is about to go. _state must be null
        // before the riders join again, or FindBodyFor would hand them back to this body. Trigger
        // ends are told along the way, by RemoveCollider.
        BodyState* bs = rb._state;
        if (!bs) return;
        DropJointsOf(bs);
        EndPairsOfBody(bs);
        std::vector<Collider*> riders;
        for (auto& c : colliders)
            if (c->body == bs) riders.push_back(c->owner);
        bs->removing = true;
        for (Collider* c : riders) RemoveCollider(*c);
        world->removeRigidBody(bs->body.get());
        rb._state = nullptr;
        bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [&](auto& b) { return b.get() == bs; }),
                     bodies.end());
        // Its colliders stay in the world: static, or on a body further up.
        for (Collider* c : riders)
            if (Running(*c)) AddCollider(*c);
    }

    void ReattachBelow(SceneObject& root) {
        // The colliders are listed first because removing and adding changes the list being read.
        // Each gets a new serial and finds its nearest body afresh, so one that rides on a body
        // further down goes back to that same body. Its trigger pairs end here and may begin again
        // at the next step.
        std::vector<Collider*> moving;
        for (auto& c : colliders) {
            for (const SceneObject* p = &c->owner->gameObject(); p; p = p->Parent())
                if (p == &root) {
                    moving.push_back(c->owner);
                    break;
                }
        }
        for (Collider* c : moving) {
            RemoveCollider(*c);
            AddCollider(*c);
        }
    }

    // Called after physics writes or takes in a pose. Without it PreStep would read physics' own
    // write as a move by game code and teleport the body there.
    void RememberPose(BodyState& bs) {
        const Transform& t = bs.owner->transform();
        bs.lastLocalPos = t.localPosition;
        bs.lastLocalRot = t.localRotation;
    }

    // --- colliders --------------------------------------------------------

    void AddCollider(Collider& c) {
        // A solid collider under a body becomes a child of its compound. Anything else gets a
        // collision object of its own: a static solid, a static trigger, or a trigger that follows
        // a body. When the shape cannot be made, _state stays null and the collider is simply not
        // in the world.
        if (c._state) return;
        auto cs = std::make_unique<ColliderState>();
        cs->owner = &c;
        cs->serial = nextSerial++;
        cs->body = FindBodyFor(c.gameObject());
        const bool compound = cs->body && !c.isTrigger;
        cs->shape = MakeShape(*cs, compound && !cs->body->owner->isKinematic);
        if (!cs->shape) return;  // nothing to collide with (a mesh without triangles)
        c._state = cs.get();
        ColliderState* raw = cs.get();
        bySerial[raw->serial] = raw;
        colliders.push_back(std::move(cs));
        if (compound) {
            raw->body->children.push_back(raw);
            BuildBodyShape(*raw->body);
            return;
        }
        raw->object = std::make_unique<btCollisionObject>();
        raw->object->setCollisionShape(raw->shape.get());
        raw->object->setWorldTransform(ShapeWorld(c));
        raw->object->setUserPointer(raw);
        raw->object->setUserIndex2(KindCollider);
        raw->object->setUserIndex(c.gameObject().layer);
        raw->object->setFriction(0.8f);
        raw->object->setRestitution(0.0f);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        raw->object->setCollisionFlags(flags);
        // Triggers on a body move with it every step; static ones sleep (a sleeping trigger still
        // meets a body that moves into it, and keeps a pair whose body fell asleep inside).
        const bool moves = c.isTrigger && raw->body;
        raw->lastLocalPos = c.transform().localPosition;
        raw->lastLocalRot = c.transform().localRotation;
        // Static objects leave the static group out of their mask, so the shapes of a street are
        // never paired with each other. A trigger on a body is in the kinematic group and may meet
        // whatever the layers allow.
        const int group = raw->body ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::StaticFilter;
        const int mask = raw->body ? btBroadphaseProxy::AllFilter
                                   : (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        world->addCollisionObject(raw->object.get(), group, mask);
        if (!raw->body && !c.isTrigger) {
            staticRaysDirty = true;
            focus.on = false;
        }
        raw->object->setActivationState(moves ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        if (c.isTrigger) triggers.push_back(raw);
    }

    void RemoveCollider(Collider& c) {
        // The pairs are ended while the collider is still registered, so its own hooks can hear
        // it. A hook that disables the same collider comes back here, finds leaving set and
        // returns. Only then does the shape leave the world or its body's compound, and the state
        // is freed last, as cs is used up to that line.
        ColliderState* cs = c._state;
        if (!cs || cs->leaving) return;
        cs->leaving = true;  // a report heard below may ask again
        EndPairsOf(cs);
        if (cs->object) {
            world->removeCollisionObject(cs->object.get());
            if (!cs->body) {
                staticRaysDirty = true;
                focus.on = false;
            }
        }
        if (cs->body && !cs->object) {
            auto& kids = cs->body->children;
            kids.erase(std::remove(kids.begin(), kids.end(), cs), kids.end());
            if (!cs->body->removing) BuildBodyShape(*cs->body);
        }
        bySerial.erase(cs->serial);
        c._state = nullptr;
        triggers.erase(std::remove(triggers.begin(), triggers.end(), cs), triggers.end());
        colliders.erase(std::remove_if(colliders.begin(), colliders.end(), [&](auto& x) { return x.get() == cs; }),
                        colliders.end());
    }

    // --- joints -----------------------------------------------------------

    void BuildJoint(JointState& js) {
        // Drops the old constraint, then builds a new one if it can. A joint that is broken, not
        // running, without a body above it, or whose connected body has not joined is left without
        // one; RefreshJointsOf tries such joints again whenever a body joins. Without a connected
        // body the joint holds to the world.
        if (js.constraint) {
            world->removeConstraint(js.constraint.get());
            js.constraint.reset();
        }
        Joint& j = *js.owner;
        if (j.IsBroken() || !Running(j)) return;
        BodyState* a = FindBodyFor(j.gameObject());
        if (!a) return;
        BodyState* b = j.connectedBody ? j.connectedBody->State() : nullptr;
        if (j.connectedBody && !b) return;
        js.a = a;
        js.b = b;
        // The anchor in the body's own frame (both read from the transforms, so a pose drawn
        // between steps cancels out), then placed by the simulated pose.
        const btTransform aw = a->body->getWorldTransform();
        const Transform& t = j.transform();
        const Transform& bt = a->owner->transform();
        // InverseTransformPoint takes the body's scale out and LossyScale puts it back, because
        // Bullet's frames have no scale. A point 1 unit along an object scaled by 2 must lie 2
        // from its origin.
        const Vec3 localPoint = bt.InverseTransformPoint(t.TransformPoint(j.anchor)) * bt.LossyScale();
        const Quat localRot = glm::inverse(bt.Rotation()) * t.Rotation();
        const btTransform inA = Pose(localPoint - a->owner->centerOfMass, localRot);
        const btTransform anchorWorld = aw * inA;
        if (j.IsFixed()) {
            if (b) {
                // The second frame is taken from where the bodies are now, so the joint holds the
                // present gap and angle and pulls nothing together.
                const btTransform inB = b->body->getWorldTransform().inverse() * anchorWorld;
                js.constraint = std::make_unique<btFixedConstraint>(*a->body, *b->body, inA, inB);
            } else {
                auto g = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, inA);
                // Limiting all six axes to 0 makes a weld: three for position, three for angle.
                for (int i = 0; i < 6; ++i) g->setLimit(i, 0, 0);
                js.constraint = std::move(g);
            }
        } else {
            if (b) {
                const btVector3 pivotB = b->body->getWorldTransform().inverse() * anchorWorld.getOrigin();
                js.constraint = std::make_unique<btPoint2PointConstraint>(*a->body, *b->body, inA.getOrigin(), pivotB);
            } else {
                js.constraint = std::make_unique<btPoint2PointConstraint>(*a->body, inA.getOrigin());
            }
        }
        // Bullet compares an impulse per step, which is force times time: 1000 N at a step of 0.02
        // s gives 20 N s. PostStep notices when the solver has switched the constraint off.
        if (j.breakForce > 0) js.constraint->setBreakingImpulseThreshold(j.breakForce * Time::fixedDeltaTime());
        world->addConstraint(js.constraint.get(), !j.enableCollision);
        a->body->activate(true);
        if (b) b->body->activate(true);
        // Switching the pair's collision on or off takes effect at once: the broadphase forgets
        // the pair (and its contacts) and meets it again under the new rule.
        if (js.built && js.builtCollide != j.enableCollision) {
            world->refreshBroadphaseProxy(a->body.get());
            if (b) world->refreshBroadphaseProxy(b->body.get());
        }
        js.built = true;
        js.builtCollide = j.enableCollision;
    }

    void RefreshJointsOf(BodyState* /*bs*/) {
        for (auto& js : joints)
            if (!js->constraint) BuildJoint(*js);
    }

    void DropJointsOf(BodyState* bs) {
        for (auto& js : joints)
            if (js->constraint && (js->a == bs || js->b == bs)) {
                world->removeConstraint(js->constraint.get());
                js->constraint.reset();
                js->a = js->b = nullptr;
            }
    }

    // --- contacts ---------------------------------------------------------

    static ColliderState* SideOf(const btCollisionObject* o, int childIndex) {
        // For a compound the contact names the child, and children is in the same order. An index
        // out of range, such as the -1 Bullet uses for none, falls back to the first child. A body
        // without colliders has no side to give.
        if (o->getUserIndex2() == KindCollider) return static_cast<ColliderState*>(o->getUserPointer());
        auto* bs = static_cast<BodyState*>(o->getUserPointer());
        if (!bs || bs->children.empty()) return nullptr;
        if (childIndex < 0 || childIndex >= int(bs->children.size())) childIndex = 0;
        return bs->children[std::size_t(childIndex)];
    }

    const RayTree& StaticRays() {
        if (staticRaysDirty) {
            std::vector<const btCollisionObject*> solid;
            for (auto& c : colliders)
                if (c->object && !c->body && !(c->object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
                    solid.push_back(c->object.get());
            staticRays.Build(solid);
            staticRaysDirty = false;
        }
        return staticRays;
    }

    bool BeginFocus(const btVector3& lo, const btVector3& hi) {
        // Focus does not nest: the first holder's box stays until it lets go, and later callers
        // get false and must not switch it off. A static solid shape that joins or leaves turns it
        // off early, since near would be out of date.
        if (focus.on) return false;  // the outer one holds
        const RayTree& tree = StaticRays();
        focus.lo = lo;
        focus.hi = hi;
        focus.near.clear();
        tree.Gather(lo, hi, focus.near);
        focus.on = true;
        return true;
    }

    // A car's wheel rays all start under it: the shapes round it are found once a step.
    bool FocusOnWheelsOf(const RigidBody* rb) {
        if (!rb || !rb->State() || !rb->State()->body || rb->isKinematic || rb->IsSleeping()) return false;
        // Covers the longest reach of the body's wheels: suspension 0.3 plus radius 0.35 gives
        // 0.65, padded to 1.15 on every side. It need not be exact, as a ray that leaves the box
        // falls back to the tree.
        float reach = 0;
        for (WheelCollider* w : wheels)
            if (w->attachedRigidBody() == rb) reach = std::max(reach, w->suspensionDistance + w->radius);
        const btRigidBody* body = rb->State()->body.get();
        btVector3 lo, hi;
        body->getCollisionShape()->getAabb(body->getWorldTransform(), lo, hi);
        const btVector3 pad(reach + 0.5f, reach + 0.5f, reach + 0.5f);
        return BeginFocus(lo - pad, hi + pad);
    }

    void SimulateWheels(float step) {
        const RigidBody* focusedOn = nullptr;
        bool focused = false;
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            const RigidBody* rb = wheels[i]->attachedRigidBody();
            // Wheels of one body that stand next to each other in the list share a focus, which is
            // found again when the body changes. focused is true only if this call got the focus,
            // so one held outside is never switched off here.
            if (i == 0 || rb != focusedOn) {
                if (focused) focus.on = false;
                focused = FocusOnWheelsOf(rb);
                focusedOn = rb;
            }
            wheels[i]->Simulate(step);
        }
        if (focused) focus.on = false;
    }

    static std::uint64_t OwnerSerial(const ColliderState* cs) { return cs->body ? cs->body->serial : cs->serial; }

    Vec3 PointVelocity(const ColliderState* cs, const Vec3& p) const {
        if (!cs->body) return Vec3(0);
        const BodyState& bs = *cs->body;
        // Velocity at p is the body's own plus the spin's part: turning at 2 rad/s, a point 3 m
        // from the centre across the axis adds 6 m/s. It uses the velocities saved by PreStep,
        // because by now the solver has already changed them to answer the contact.
        const Vec3 com = V(bs.body->getCenterOfMassPosition());
        return bs.preVel + glm::cross(bs.preAngVel, p - com);
    }

    // Pairs touching after the step. A pair that touched before stays while Bullet keeps
    // any point of it (a little apart is still touching), so a resting contact that
    // flickers by a hair does not begin again.
    void Gather(PairList& triggers, PairList& collisions) {
        triggers.clear();
        collisions.clear();
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int points = m->getNumContacts();
            // The deepest point speaks for the whole manifold. Distance is negative when the
            // shapes overlap, so the least is the deepest.
            int best = -1;
            btScalar bestDist = BT_LARGE_FLOAT;
            for (int k = 0; k < points; ++k) {
                const btScalar d = m->getContactPoint(k).getDistance();
                if (d < bestDist) {
                    bestDist = d;
                    best = k;
                }
            }
            if (best < 0) continue;
            const bool touching = bestDist <= kTouch;
            const btManifoldPoint& pt = m->getContactPoint(best);
            ColliderState* a = SideOf(m->getBody0(), pt.m_index0);
            ColliderState* b = SideOf(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            Touch t;
            t.a = a;
            t.b = b;
            t.point = V(pt.getPositionWorldOnB());
            t.normalOnB = V(pt.m_normalWorldOnB);
            const Vec3 rel = PointVelocity(a, t.point) - PointVelocity(b, t.point);
            t.relativeSpeed = std::fabs(glm::dot(rel, t.normalOnB));
            const bool trigger = a->owner->isTrigger || b->owner->isTrigger;
            if (trigger) {
                if (a->serial > b->serial) Swap(t);
                const PairKey key{t.a->serial, t.b->serial};
                if (touching || FindPair(triggerPairs, key)) triggers.emplace_back(key, t);
            } else {
                std::uint64_t sa = OwnerSerial(a), sb = OwnerSerial(b);
                if (sa == sb) continue;
                if (sa > sb) {
                    Swap(t);
                    std::swap(sa, sb);
                }
                if (!touching && !FindPair(collisionPairs, PairKey{sa, sb})) continue;
                collisions.emplace_back(PairKey{sa, sb}, t);
            }
        }
        // In key order; of a key met twice the trigger keeps the first, and a pair of
        // bodies is told once, for the first of their colliders to join.
        SortByKey(triggers);
        triggers.erase(std::unique(triggers.begin(), triggers.end(),
                                   [](const auto& x, const auto& y) { return x.first == y.first; }),
                       triggers.end());
        SortByKey(collisions);
        // Equal keys stand together after sorting and are folded into one entry. A car with serial
        // 3 whose boxes 4 and 5 both touch street 2 gives key {2, 3} twice; the entry with box 4
        // is kept, so the car hears one hit however many of its boxes touch.
        std::size_t out = 0;
        for (std::size_t i = 0; i < collisions.size(); ++i) {
            if (out > 0 && collisions[out - 1].first == collisions[i].first) {
                Touch& kept = collisions[out - 1].second;
                const Touch& t = collisions[i].second;
                if (t.a->serial < kept.a->serial || (t.a == kept.a && t.b->serial < kept.b->serial)) kept = t;
            } else {
                collisions[out++] = collisions[i];
            }
        }
        collisions.resize(out);
    }

    static void Swap(Touch& t) {
        std::swap(t.a, t.b);
        t.normalOnB = -t.normalOnB;
    }

    // Components that hear about a collider: its object's, then its body's object's.
    // Kept on the stack for the usual few (a report heard may start another, so no shared buffer).
    struct ListenerList {
        using Entry = std::pair<Component*, std::weak_ptr<Component*>>;
        static constexpr std::size_t kInline = 24;
        std::array<Entry, kInline> first;
        std::vector<Entry> more;
        std::size_t count = 0;
        void Add(Component* c) {
            if (count < kInline) first[count] = Entry(c, c->Token());
            else more.emplace_back(c, c->Token());
            ++count;
        }
        template <typename F>
        void ForEach(F&& f) {
            for (std::size_t i = 0; i < std::min(count, kInline); ++i) f(first[i]);
            for (auto& e : more) f(e);
        }
    };

    // Whether any of them has that kind of report's hook, before gathering them.
    static bool AnyListener(const ColliderState* cs, unsigned report) {
        const auto hears = [&](SceneObject& o) {
            for (auto& c : o.Components())
                if (c->HearsReport(report) && Running(*c)) return true;
            return false;
        };
        SceneObject& own = cs->owner->gameObject();
        if (hears(own)) return true;
        return cs->body && &cs->body->owner->gameObject() != &own && hears(cs->body->owner->gameObject());
    }

    // Only those that have that kind of report's hook.
    static ListenerList Listeners(const ColliderState* cs, unsigned report) {
        ListenerList out;
        auto addFrom = [&](SceneObject& o) {
            for (auto& c : o.Components())
                if (c->HearsReport(report) && Running(*c)) out.Add(c.get());
        };
        SceneObject& own = cs->owner->gameObject();
        addFrom(own);
        // The body's object is skipped when it is the collider's own, or its components would hear
        // twice.
        if (cs->body && &cs->body->owner->gameObject() != &own) addFrom(cs->body->owner->gameObject());
        return out;
    }

    enum class Report { TriggerBegin, TriggerStay, TriggerEnd, CollisionBegin };

    // Serials are kept next to the pointers because a hook may destroy a collider before its
    // report comes up. Live looks the serial up and only compares the pointer, so a collider that
    // is gone is never read, and one that left and rejoined does not hear old news.
    struct Pending {
        Report kind;
        std::uint64_t a, b;  // collider serials
        Collider* ca;
        Collider* cb;
        Touch touch;
    };

    bool Live(std::uint64_t serial, Collider* c) const {
        auto it = bySerial.find(serial);
        return it != bySerial.end() && it->second->owner == c;
    }

    // One side hears about the other; false when it had nobody to tell (no hook ran).
    bool Tell(Report kind, Collider& self, const ColliderState* selfState, Collider& other, const Touch& touch,
              bool selfIsA) {
        static constexpr unsigned kBits[] = {Component::ReportTriggerBegin, Component::ReportTriggerStay,
                                             Component::ReportTriggerEnd, Component::ReportCollisionBegin};
        if (!AnyListener(selfState, kBits[static_cast<int>(kind)])) return false;  // the usual case: nobody to tell
        ListenerList listeners = Listeners(selfState, kBits[static_cast<int>(kind)]);
        listeners.ForEach([&](ListenerList::Entry& e) {
            Component* comp = e.first;
            // expired is asked first: a component destroyed by an earlier hook must not be touched
            // at all, and Running reads it.
            if (e.second.expired() || !Running(*comp)) return;
            switch (kind) {
                case Report::TriggerBegin: comp->OnTriggerBegin(other); break;
                case Report::TriggerStay: comp->OnTriggerStay(other); break;
                case Report::TriggerEnd: comp->OnTriggerEnd(other); break;
                case Report::CollisionBegin: {
                    Collision col;
                    col.collider = &other;
                    RigidBody* body = other.attachedRigidBody();
                    col.gameObject = body ? &body->gameObject() : &other.gameObject();
                    col.point = touch.point;
                    // normalOnB points from b to a. That is towards a, so a takes it as it is and
                    // b gets it reversed, and each sees it point at itself.
                    col.normal = selfIsA ? touch.normalOnB : -touch.normalOnB;
                    col.relativeSpeed = touch.relativeSpeed;
                    comp->OnCollisionBegin(col);
                    break;
                }
            }
        });
        (void)self;
        return true;
    }

    void Deliver(std::vector<Pending>& list) {
        for (auto& p : list) {
            // Either side may have gone while earlier reports were heard. A pair whose
            // side went has had its end already, when that side left.
            if (!Live(p.a, p.ca) || !Live(p.b, p.cb)) continue;
            // Only a hook that ran can have made either side leave.
            if (Tell(p.kind, *p.ca, p.ca->_state, *p.cb, p.touch, true) && (!Live(p.a, p.ca) || !Live(p.b, p.cb)))
                continue;
            Tell(p.kind, *p.cb, p.cb->_state, *p.ca, p.touch, false);
        }
    }

    // Compares this step's pairs with the last: gone is an end, new is a begin, still there is a
    // stay, and a new collision is a hit. All reports are written down before any of their hooks
    // runs, and ends are told before begins. Collisions have no stay or end.
    void Report() {
        PairList& triggers = nextTriggers;
        PairList& collisions = nextCollisions;
        Gather(triggers, collisions);
        // The lists' room is kept from step to step (a report heard that steps again finds them
        // taken and makes its own).
        std::vector<Pending> ends = std::move(reportRoom[0]), begins = std::move(reportRoom[1]),
                             stays = std::move(reportRoom[2]), hits = std::move(reportRoom[3]);
        ends.clear();
        begins.clear();
        stays.clear();
        hits.clear();
        // All four lists are in key order: each is matched against the other in one walk along both.
        ForEachMatched(triggerPairs, triggers, [&](const PairKey& key, const Touch& t, bool still) {
            if (!still) ends.push_back({Report::TriggerEnd, key.a, key.b, t.a->owner, t.b->owner, t});
        });
        ForEachMatched(triggers, triggerPairs, [&](const PairKey& key, const Touch& t, bool was) {
            (was ? stays : begins).push_back({was ? Report::TriggerStay : Report::TriggerBegin, key.a, key.b,
                                              t.a->owner, t.b->owner, t});
        });
        ForEachMatched(collisions, collisionPairs, [&](const PairKey&, const Touch& t, bool was) {
            if (!was) hits.push_back({Report::CollisionBegin, t.a->serial, t.b->serial, t.a->owner, t.b->owner, t});
        });
        // The new pairs become the current ones before any hook runs, so a collider that leaves
        // inside a hook finds and ends its pairs in the right list.
        triggerPairs.swap(triggers);
        collisionPairs.swap(collisions);
        delivering = true;
        Deliver(ends);
        Deliver(begins);
        Deliver(stays);
        Deliver(hits);
        delivering = false;
        reportRoom[0] = std::move(ends);
        reportRoom[1] = std::move(begins);
        reportRoom[2] = std::move(stays);
        reportRoom[3] = std::move(hits);
    }
    std::vector<Pending> reportRoom[4];

    // A collider leaves: its trigger pairs end now, heard by whoever is still running.
    void EndPairsOf(ColliderState* cs) {
        // The pairs are copied out and erased before anyone is told, as a hook may change the
        // lists or make another collider leave. Live is asked again for each side for the same
        // reason. Collision pairs just go, since they have no end report.
        std::vector<Pending> ends;
        for (const auto& [key, t] : triggerPairs)
            if (t.a == cs || t.b == cs) ends.push_back({Report::TriggerEnd, key.a, key.b, t.a->owner, t.b->owner, t});
        std::erase_if(triggerPairs, [cs](const auto& e) { return e.second.a == cs || e.second.b == cs; });
        std::erase_if(collisionPairs, [cs](const auto& e) { return e.second.a == cs || e.second.b == cs; });
        // The leaving side is still registered while its ends are heard.
        for (auto& p : ends) {
            if (Live(p.a, p.ca)) Tell(Report::TriggerEnd, *p.ca, p.ca->_state, *p.cb, p.touch, true);
            if (Live(p.b, p.cb)) Tell(Report::TriggerEnd, *p.cb, p.cb->_state, *p.ca, p.touch, false);
        }
    }

    void EndPairsOfBody(BodyState* bs) {
        std::erase_if(collisionPairs, [bs](const auto& e) { return e.second.a->body == bs || e.second.b->body == bs; });
    }

    // --- stepping ---------------------------------------------------------

    void PreStep() {
        // Brings Bullet up to date with the scene before the step: changed shapes, kinematic
        // targets, teleports, then triggers. Triggers come last because those on a body follow its
        // sleep state, which a teleport in the first loop may have just changed.
        for (auto& up : bodies) {
            BodyState& bs = *up;
            RigidBody& rb = *bs.owner;
            btRigidBody* body = bs.body.get();
            if (bs.shapeDirty) BuildBodyShape(bs);
            const Transform& t = rb.transform();
            const bool moved = t.localPosition != bs.lastLocalPos || t.localRotation != bs.lastLocalRot;
            if (rb.isKinematic) {
                Vec3 p = t.Position();
                Quat q = t.Rotation();
                if (bs.movePos) p = *bs.movePos;
                if (bs.moveRot) q = *bs.moveRot;
                bs.movePos.reset();
                bs.moveRot.reset();
                const btTransform target = Pose(p + q * rb.centerOfMass, q);
                // Bullet reads a kinematic body's pose from its motion state when the step starts
                // and works out its velocity from the change, so what it pushes gets carried
                // along.
                bs.motion->setWorldTransform(target);
                body->setWorldTransform(target);
            } else if (moved) {
                const btTransform target = BodyWorld(rb);
                body->setWorldTransform(target);
                body->setInterpolationWorldTransform(target);
                body->activate(true);
                // Both drawing poses jump too, or the next frames would show the body sliding
                // across the gap. Its velocity is left as it was.
                bs.prevPos = bs.curPos = t.Position();
                bs.prevRot = bs.curRot = t.Rotation();
                RememberPose(bs);
            }
            bs.preVel = V(body->getLinearVelocity());
            bs.preAngVel = V(body->getAngularVelocity());
        }
        // Triggers riding on a body follow it every step; a static one only when game code moved it.
        for (ColliderState* c : triggers) {
            if (!c->object || !c->owner->isTrigger) continue;
            if (!c->body) {
                const Transform& t = c->owner->transform();
                const bool moved = t.localPosition != c->lastLocalPos;
                if (!moved && t.localRotation == c->lastLocalRot) continue;
                c->lastLocalPos = t.localPosition;
                c->lastLocalRot = t.localRotation;
                // A ball turning about its own middle (a spinning coin) covers the same ground.
                if (!moved && c->owner->center == Vec3(0) &&
                    c->shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
                    continue;
            }
            c->object->setWorldTransform(ShapeWorld(*c->owner));
            if (!c->body) {
                // The step refreshes only the boxes of active objects, and a static trigger
                // sleeps, so its box is moved by hand here.
                world->updateSingleAabb(c->object.get());
                continue;
            }
            // A trigger on a sleeping body sleeps with it: its box stays, and its pairs with what
            // sleeps too (the ground under a cone at rest) keep their last contact unrecomputed,
            // as two sleeping bodies do. It wakes with its body, before the step.
            const int state = c->body->body->isActive() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING;
            if (c->object->getActivationState() != state) c->object->forceActivationState(state);
        }
    }

    void PostStep() {
        for (auto& up : bodies) {
            BodyState& bs = *up;
            RigidBody& rb = *bs.owner;
            btRigidBody* body = bs.body.get();
            if (rb.isKinematic) {
                RememberPose(bs);
                bs.prevPos = bs.curPos;
                bs.prevRot = bs.curRot;
                bs.curPos = rb.transform().Position();
                bs.curRot = rb.transform().Rotation();
                continue;
            }
            // Current becomes previous even for a sleeping body: both are then equal, and
            // OnPhysicsDone draws it at rest instead of blending over its last move again.
            bs.prevPos = bs.curPos;
            bs.prevRot = bs.curRot;
            if (!body->isActive()) continue;
            const btTransform& w = body->getWorldTransform();
            const Quat q = glm::normalize(Q(w.getRotation()));
            // Undoes BodyWorld: with centerOfMass (0, -0.5, 0) and the body unturned at y = 1, the
            // object goes to y = 1.5. The rotation is normalized so rounding does not build up in
            // the transform.
            const Vec3 p = V(w.getOrigin()) - q * rb.centerOfMass;
            bs.curPos = p;
            bs.curRot = q;
            Transform& t = rb.transform();
            t.SetPosition(p);
            t.SetRotation(q);
            RememberPose(bs);
        }
        // The solver disables a constraint whose impulse passed its breaking threshold. It is
        // removed here, and _broken keeps BuildJoint from making it again until SetConnectedBody
        // clears it.
        for (auto& js : joints)
            if (js->constraint && !js->constraint->isEnabled() && js->owner) {
                Joint* j = js->owner;
                world->removeConstraint(js->constraint.get());
                js->constraint.reset();
                j->_broken = true;
            }
    }

    // The order matters: wheels run after poses are in place and before the solver, and reports go
    // out once the transforms hold the new poses, so hooks see the finished step. With 0 substeps
    // Bullet takes exactly one step of this length and carries no time over.
    void Step(float step) {
        PreStep();
        SimulateWheels(step);
        world->stepSimulation(step, 0, step);
        PostStep();
        Report();
    }
};

// ---------------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Instance() {
    static PhysicsWorld w;
    return w;
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}

// One world per scene: a fresh one (solver, broadphase and all), so a scene runs
// the same whatever ran before it.
void PhysicsWorld::OnSceneChanged(Scene*) { Reset(); }

namespace {
// A world replaced while it reported contacts (a listener switched scenes): emptied at once,
// freed when its step has returned.
std::vector<std::unique_ptr<PhysicsWorld::Impl>>& Retired() {
    static auto& v = *new std::vector<std::unique_ptr<PhysicsWorld::Impl>>;
    return v;
}
}  // namespace

void PhysicsWorld::OnPhysicsStep(float step) {
    // A hook may have replaced _impl while Step ran on the old one; that one sits in the retired
    // list and is freed here, after Step has returned.
    _impl->Step(step);
    Retired().clear();
}

void PhysicsWorld::OnPhysicsBegin() {
    // Takes back the blended pose that OnPhysicsDone left for drawing and puts the simulated one
    // in its place. Otherwise whatever reads the transforms during the step would work from a pose
    // that lies behind the body.
    for (auto& up : _impl->bodies) {
        BodyState& bs = *up;
        RigidBody& rb = *bs.owner;
        if (!rb.interpolate || rb.isKinematic) continue;
        Transform& t = rb.transform();
        // Moved by game code since it was drawn: that is a teleport, which the step takes as it is.
        if (t.localPosition != bs.lastLocalPos || t.localRotation != bs.lastLocalRot) continue;
        t.SetPosition(bs.curPos);
        t.SetRotation(bs.curRot);
        _impl->RememberPose(bs);
    }
}

void PhysicsWorld::OnPhysicsDone(float remainder) {
    const float step = Time::fixedDeltaTime();
    // remainder is time not yet simulated. With 0.005 s left of a 0.02 s step alpha is 0.25, and
    // the body is drawn a quarter of the way from its previous pose to its current one. The clamp
    // keeps it from going past the current pose, and a step of 0 draws that pose itself.
    const float alpha = step > 0 ? std::clamp(remainder / step, 0.0f, 1.0f) : 1.0f;
    for (auto& up : _impl->bodies) {
        BodyState& bs = *up;
        RigidBody& rb = *bs.owner;
        if (!rb.interpolate || rb.isKinematic) continue;
        Transform& t = rb.transform();
        t.SetPosition(glm::mix(bs.prevPos, bs.curPos, alpha));
        t.SetRotation(glm::slerp(bs.prevRot, bs.curRot, alpha));
        _impl->RememberPose(bs);
    }
}

void PhysicsWorld::AddBody(RigidBody& body) { _impl->AddBody(body); }
void PhysicsWorld::RemoveBody(RigidBody& body) { _impl->RemoveBody(body); }
void PhysicsWorld::RebuildBody(RigidBody& body) {
    BodyState* bs = body._state;
    if (!bs) return;
    const btTransform w = Impl::BodyWorld(body);
    bs->body->setWorldTransform(w);
    bs->body->setInterpolationWorldTransform(w);
    bs->motion->setWorldTransform(w);
    _impl->BuildBodyShape(*bs);
}
void PhysicsWorld::AddCollider(Collider& collider) { _impl->AddCollider(collider); }
void PhysicsWorld::RemoveCollider(Collider& collider) { _impl->RemoveCollider(collider); }

void PhysicsWorld::AddWheel(WheelCollider& wheel) {
    auto& v = _impl->wheels;
    if (std::find(v.begin(), v.end(), &wheel) == v.end()) v.push_back(&wheel);
}
void PhysicsWorld::RemoveWheel(WheelCollider& wheel) {
    auto& v = _impl->wheels;
    v.erase(std::remove(v.begin(), v.end(), &wheel), v.end());
}

int PhysicsWorld::WheelCountOf(const RigidBody& body) const {
    int n = 0;
    for (auto* w : _impl->wheels) n += w->attachedRigidBody() == &body ? 1 : 0;
    return n;
}

void PhysicsWorld::AddJoint(Joint& joint) {
    if (joint._state) return;
    auto js = std::make_unique<JointState>();
    js->owner = &joint;
    joint._state = js.get();
    JointState* raw = js.get();
    _impl->joints.push_back(std::move(js));
    _impl->BuildJoint(*raw);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    JointState* js = joint._state;
    if (!js) return;
    if (js->constraint) _impl->world->removeConstraint(js->constraint.get());
    joint._state = nullptr;
    auto& v = _impl->joints;
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& x) { return x.get() == js; }), v.end());
}

void PhysicsWorld::RefreshJoint(Joint& joint) {
    if (joint._state) _impl->BuildJoint(*joint._state);
}

namespace {
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    std::uint32_t mask;
    std::vector<ColliderState*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const int layer = o->getUserIndex();
        return layer >= 0 && layer <= 31 && (mask & (1u << layer));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* o = w1->getCollisionObject();
        ColliderState* cs = nullptr;
        if (o->getUserIndex2() == KindCollider) cs = static_cast<ColliderState*>(o->getUserPointer());
        else if (auto* bs = static_cast<BodyState*>(o->getUserPointer()); bs && !bs->children.empty())
            cs = bs->children[std::size_t(std::clamp(index1, 0, int(bs->children.size()) - 1))];
        if (cs && std::find(found.begin(), found.end(), cs) == found.end()) found.push_back(cs);
        return 0;
    }
};
}  // namespace

namespace {

// The nearest hit of a ray so far, as a share of its length.
struct RayHit {
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
    int child = -1;
};

// Closed-form ray against a box centred on its frame: slabs, entering face's normal.
// A ray that starts inside meets nothing (as a wheel inside a kerb has no ground to find).
bool RayBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& fraction, btVector3& normal) {
    // enter is the last face plane passed going in and leave the first going out; enter beyond
    // leave is a miss. For a half size of 1, a ray along x from -3 to 1 crosses x = -1 at 0.5 and
    // x = 1 at 1, so fraction is 0.5 and the normal points to -x.
    const btVector3 d = to - from;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (from[i] < -half[i] || from[i] > half[i]) return false;
            continue;
        }
        const btScalar inv = btScalar(1) / d[i];
        btScalar t0 = (-half[i] - from[i]) * inv, t1 = (half[i] - from[i]) * inv;
        btScalar s = -1;  // entering through the face on the minus side
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // the start is inside
    fraction = enter;
    normal = btVector3(0, 0, 0);
    normal[axis] = sign;
    return true;
}

bool RaySphere(const btVector3& from, const btVector3& to, btScalar r, btScalar& fraction, btVector3& normal) {
    const btVector3 d = to - from;
    // Solves a t^2 + 2 b t + c = 0 for the share t. From x = -3 to 1 with r = 1: a = 16, b = -12,
    // c = 8, disc = 16, and t = (12 - 4) / 16 = 0.5. The smaller root is where the ray goes in. A
    // ray of no length has a = 0 and is turned away before the division.
    const btScalar a = d.dot(d);
    if (a <= 0) return false;
    const btScalar b = from.dot(d), c = from.dot(from) - r * r;
    if (c < 0) return false;  // inside
    const btScalar disc = b * b - a * c;
    if (disc < 0) return false;
    const btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return false;
    fraction = t;
    normal = (from + d * t).normalized();
    return true;
}

struct TriangleHit : btTriangleRaycastCallback {
    TriangleHit(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
    btVector3 normal{0, 1, 0};
    bool hit = false;
    btScalar reportHit(const btVector3& n, btScalar fraction, int, int) override {
        if (fraction < m_hitFraction) {
            m_hitFraction = fraction;
            normal = n;
            hit = true;
        }
        return m_hitFraction;
    }
};

// Which of two shapes met at the same distance is kept: the one that joined the world first,
// so the answer does not hang on the order they were tried in.
bool JoinedEarlier(const btCollisionObject* a, int childA, const btCollisionObject* b, int childB) {
    const auto serial = [](const btCollisionObject* o) -> std::uint64_t {
        if (o->getUserIndex2() == KindCollider) return static_cast<const ColliderState*>(o->getUserPointer())->serial;
        const auto* bs = static_cast<const BodyState*>(o->getUserPointer());
        return bs ? bs->serial : 0;
    };
    const std::uint64_t sa = serial(a), sb = serial(b);
    return sa != sb ? sa < sb : childA < childB;
}

// Whether a hit at share f of the ray beats the best so far.
bool Nearer(btScalar f, const btCollisionObject* object, int child, const RayHit& best) {
    // The best starts at share 1 without an object, so a hit exactly at the ray's end does not
    // count. Once an object is held, an equal share goes to the shape that joined first.
    if (f != best.fraction || !best.object) return f < best.fraction;
    return JoinedEarlier(object, child, best.object, best.child);
}

// One shape in its world frame against the ray; keeps the nearer hit.
void RayShape(const btVector3& from, const btVector3& to, const btCollisionShape* shape, const btTransform& world,
              const btCollisionObject* object, int child, RayHit& best) {
    // The ray is moved into the shape's frame, where box and sphere tests are simple. Both frames
    // have the same scale, so the share needs no change on the way back; only the normal is
    // turned.
    const btTransform inv = world.inverse();
    const btVector3 lf = inv * from, lt = inv * to;
    btScalar f = 1;
    btVector3 n(0, 1, 0);
    bool hit = false;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = RayBox(lf, lt, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), f, n);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = RaySphere(lf, lt, static_cast<const btSphereShape*>(shape)->getRadius(), f, n);
            break;
        case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            TriangleHit cb(lf, lt);
            // A hair past the best so far, so a triangle at the same distance is still heard.
            cb.m_hitFraction = std::min(btScalar(1), std::nextafter(best.fraction, btScalar(2)));
            const_cast<btBvhTriangleMeshShape*>(static_cast<const btBvhTriangleMeshShape*>(shape))
                ->performRaycast(&cb, lf, lt);
            hit = cb.hit;
            f = cb.m_hitFraction;
            n = cb.normal;
            break;
        }
        default: {
            // Capsules and hulls: Bullet's own single-object cast.
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            btCollisionObject probe;
            probe.setCollisionShape(const_cast<btCollisionShape*>(shape));
            probe.setWorldTransform(world);
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to), &probe,
                                            const_cast<btCollisionShape*>(shape), world, cb);
            if (cb.hasHit() && Nearer(cb.m_closestHitFraction, object, child, best)) {
                best.fraction = cb.m_closestHitFraction;
                best.normal = cb.m_hitNormalWorld;
                best.object = object;
                best.child = child;
            }
            return;
        }
    }
    if (!hit || !Nearer(f, object, child, best)) return;
    best.fraction = f;
    best.normal = world.getBasis() * n;
    best.object = object;
    best.child = child;
}

// Each object whose box the ray crosses is tested exactly; the nearest hit is kept.
struct ExactRay {
    ExactRay(const btVector3& from, const btVector3& to, std::uint32_t mask, const BodyState* ignore)
        : from(from), to(to), mask(mask), ignore(ignore) {}
    btVector3 from, to;
    std::uint32_t mask;
    const BodyState* ignore;
    RayHit best;

    void process(const btCollisionObject* o) {
        if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return;
        const int layer = o->getUserIndex();
        if (layer < 0 || layer > 31 || !(mask & (1u << layer))) return;
        if (ignore && o->getUserIndex2() == KindBody && o->getUserPointer() == ignore) return;
        const btCollisionShape* shape = o->getCollisionShape();
        const btTransform& world = o->getWorldTransform();
        // Child i of the compound is children[i] of the body, which lets SideOf name the collider
        // that was hit; -1 marks an object with a single shape.
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                RayShape(from, to, compound->getChildShape(i), world * compound->getChildTransform(i), o, i, best);
        } else {
            RayShape(from, to, shape, world, o, -1, best);
        }
    }
};

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                           const RigidBody* ignore) const {
    const float len = glm::length(direction);
    // Written so that a maxDistance that is not a number fails too. hit is left untouched whenever
    // false is returned.
    if (len <= 0 || !(maxDistance > 0)) return false;
    const Vec3 dir = direction / len;
    const float dist = std::min(maxDistance, 1e5f);
    const btVector3 from = B(origin), to = B(origin + dir * dist);
    ExactRay ray(from, to, layerMask, ignore ? ignore->State() : nullptr);
    // The few bodies one by one, then the static shapes through their tree.
    const Segment seg(from, to);
    for (const auto& bs : _impl->bodies) {
        const btBroadphaseProxy* p = bs->body->getBroadphaseHandle();
        if (!p) continue;
        btScalar enter = 0;
        if (seg.Crosses(p->m_aabbMin, p->m_aabbMax, ray.best.fraction, enter)) ray.process(bs->body.get());
    }
    const Impl::Focus& focus = _impl->focus;
    const auto inside = [&](const btVector3& p) {
        return p.x() >= focus.lo.x() && p.y() >= focus.lo.y() && p.z() >= focus.lo.z() && p.x() <= focus.hi.x() &&
               p.y() <= focus.hi.y() && p.z() <= focus.hi.z();
    };
    // near is complete only inside the focus box, so a ray with either end outside it must use the
    // tree. A box is convex, so both ends inside mean the whole ray is.
    if (focus.on && inside(from) && inside(to)) {
        for (const RayTree::Item& it : focus.near) {
            btScalar enter = 0;
            if (seg.Crosses(it.lo, it.hi, ray.best.fraction, enter)) ray.process(it.object);
        }
    } else {
        _impl->StaticRays().Walk(from, to, [&](const btCollisionObject* o) { ray.process(o); },
                                 [&] { return ray.best.fraction; });
    }
    if (!ray.best.object) return false;
    ColliderState* cs = Impl::SideOf(ray.best.object, ray.best.child);
    hit.collider = cs ? cs->owner : nullptr;
    hit.point = V(from.lerp(to, ray.best.fraction));
    hit.normal = glm::normalize(V(ray.best.normal));
    hit.distance = float(ray.best.fraction) * dist;
    return true;
}

PhysicsWorld::RayFocus::RayFocus(Vec3 lo, Vec3 hi) {
    // The corners may come in any order. _holds is false when another focus is on, and then the
    // destructor leaves that one alone.
    _holds = Instance().impl().BeginFocus(B(glm::min(lo, hi)), B(glm::max(lo, hi)));
}

bool PhysicsWorld::RayFocus::Empty(const RigidBody* ignore) const {
    if (!_holds) return false;  // an outer one holds another box
    const Impl& impl = Instance().impl();
    // True needs the focus box to overlap no solid box, static or moving, whatever its layer. The
    // test is on boxes alone, so false means only that something may be there and the rays must
    // still be cast.
    if (!impl.focus.near.empty()) return false;
    const BodyState* skip = ignore ? ignore->State() : nullptr;
    for (const auto& bs : impl.bodies) {
        if (bs.get() == skip) continue;
        const btCollisionObject* o = bs->body.get();
        const btBroadphaseProxy* p = o->getBroadphaseHandle();
        if (!p || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) continue;
        const btVector3 &lo = impl.focus.lo, &hi = impl.focus.hi;
        if (p->m_aabbMin.x() <= hi.x() && lo.x() <= p->m_aabbMax.x() && p->m_aabbMin.y() <= hi.y() &&
            lo.y() <= p->m_aabbMax.y() && p->m_aabbMin.z() <= hi.z() && lo.z() <= p->m_aabbMax.z())
            return false;
    }
    return true;
}

PhysicsWorld::RayFocus::~RayFocus() {
    if (_holds) Instance().impl().focus.on = false;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, std::uint32_t layerMask) const {
    std::vector<Collider*> out;
    if (!(radius > 0)) return out;
    // This probe never joins the world. The results are sorted by serial, so their order does not
    // hang on the one Bullet finds them in.
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), B(centre)));
    OverlapCallback cb;
    cb.mask = layerMask;
    _impl->world->contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(), [](auto* x, auto* y) { return x->serial < y->serial; });
    for (auto* cs : cb.found) out.push_back(cs->owner);
    return out;
}

std::size_t PhysicsWorld::BodyCount() const { return _impl->bodies.size(); }
std::size_t PhysicsWorld::ColliderCount() const { return _impl->colliders.size(); }
std::size_t PhysicsWorld::TouchingPairCount() const {
    return _impl->triggerPairs.size() + _impl->collisionPairs.size();
}

void PhysicsWorld::Reset() {
    // Clear runs first so colliders and bodies drop their state pointers. If a hook asked for
    // this, the old world is still running Report further up the stack, so it is kept until its
    // step returns; being empty, it finds no side live and its remaining reports are skipped.
    _impl->Clear();
    if (_impl->delivering) Retired().push_back(std::move(_impl));
    _impl = std::make_unique<Impl>();
}

}  // namespace Platform
