#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Invoker.h"
#include "engine/StaticReset.h"
#include "engine/Value.h"

namespace engine {

// One registered type of a kind (scene components, flowchart commands): its factory, the readers of the
// fields its data may name and the operations callable on an instance by name. Base is the kind's base
// class and Context what a field reader gets while a file is read (object paths to resolve later, ...).
template <class Base, class Context>
struct TypeEntry {
    using FieldReader = std::function<bool(Base*, const nlohmann::json&, Context&, std::string& error)>;
    using MemberCall =
        std::function<bool(Base*, const std::vector<std::string>& args, Value& result, std::string& error)>;
    std::string name;
    std::function<std::unique_ptr<Base>()> create;
    std::function<bool(const Base*)> isInstance;
    std::map<std::string, FieldReader> fields;
    std::map<std::string, MemberCall> operations;
    bool hasUpdate = true;
    bool hasFixedUpdate = true;
};

// The table of registered types of one kind, by name.
template <class Base, class Context>
class TypeTable {
  public:
    using Entry = TypeEntry<Base, Context>;
    static std::map<std::string, Entry>& entries() {
        static std::map<std::string, Entry> table;
        return table;
    }
};

// Types that describe themselves (a static describe(TypeBuilder<T>&) next to the class) are queued when the
// program starts, by a TypeRegistrar in the class's .cpp file, and described before the first lookup.
class TypeRegistry {
  public:
    static void enqueue(std::function<void()> describe);
    // Describes every queued type; every lookup of the component, command and operation tables calls it.
    static void describeQueued();
};

namespace detail {
struct NoInstances {};
template <class T, class = void>
struct DescribedKind {
    static constexpr bool instances = false;
    using Base = NoInstances;
    using Context = NoInstances;
};
// A class whose root base names DescribedBase and DescribedContext (Component, flow::Command) has instances
// created from data; any other class only offers static operations and properties.
template <class T>
struct DescribedKind<T, std::void_t<typename T::DescribedBase, typename T::DescribedContext>> {
    static constexpr bool instances = true;
    using Base = typename T::DescribedBase;
    using Context = typename T::DescribedContext;
};

template <class F>
struct FunctionOf {
    using type = decltype(std::function{std::declval<F>()});
};

template <class T>
constexpr bool hasOwnUpdate() {
    if constexpr (requires { &T::update; })
        return !std::is_same_v<decltype(&T::update), void (T::DescribedBase::*)()>;
    else
        return false;
}
template <class T>
constexpr bool hasOwnFixedUpdate() {
    if constexpr (requires { &T::fixedUpdate; })
        return !std::is_same_v<decltype(&T::fixedUpdate), void (T::DescribedBase::*)()>;
    else
        return false;
}
}  // namespace detail

// What a class says about itself in its static describe(TypeBuilder<T>& t):
//   t.name("Foo")                  the name its data uses (scene component type, command, "Foo.op" prefix)
//   t.variant("Bar", factory)      another name served by the same class, made by factory
//   t.base<Base>()                 the fields and operations Base describes, inherited
//   t.field("x", &Foo::x)          a field read from data (members of base classes too)
//   t.custom("y", reader)          a field with a reader of its own (a setter, an old layout)
//   t.op("bar", &Foo::bar)         an operation on an instance, or "Foo.bar" for a static function
//   t.property("p", get, set)      a static property: "Foo.p" reads it, "Foo.p =" writes it
//   t.resetWith(&Foo::resetStatics) how Foo's process-wide values go back to their start for every new
//                                  engine (registered once; prefer a SessionValues struct where it fits)
// A field or operation the class itself names wins over an inherited one of the same name.
template <class T>
class TypeBuilder {
    using Kind = detail::DescribedKind<T>;

  public:
    // Describes T into the table of its kind.
    static void describe() {
        TypeBuilder builder(nullptr, false);
        T::describe(builder);
        builder.finish();
    }

    TypeBuilder& name(const std::string& name) {
        if (inherited_) return *this;
        prefix_ = name + ".";
        if constexpr (Kind::instances) {
            auto& entry = TypeTable<typename Kind::Base, typename Kind::Context>::entries()[name];
            entry = {};
            entry.name = name;
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                entry.create = [] { return std::make_unique<T>(); };
            entry.isInstance = [](const typename Kind::Base* c) {
                return dynamic_cast<const T*>(c) != nullptr;
            };
            entry.hasUpdate = detail::hasOwnUpdate<T>();
            entry.hasFixedUpdate = detail::hasOwnFixedUpdate<T>();
            entry_ = &entry;
        }
        return *this;
    }

    // Another data name for the same class: made by factory, with every field and operation of the type.
    template <class Factory>
    TypeBuilder& variant(const std::string& name, Factory factory) {
        static_assert(Kind::instances, "only components and commands have instances made from data");
        if (!inherited_)
            variants_.push_back(
                {name, [factory]() -> std::unique_ptr<typename Kind::Base> { return factory(); }});
        return *this;
    }

    // Inherits what B describes (B is a base class of T with a describe of its own).
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "base<B>() names a base class of T");
        static_assert(std::is_same_v<typename TypeBuilder<B>::Entry, Entry>,
                      "a base class describes the same kind of type");
        TypeBuilder<B> inherited(entry_, true);
        B::describe(inherited);
        return *this;
    }

    template <class M, class C>
    TypeBuilder& field(const std::string& name, M C::*member) {
        static_assert(Kind::instances, "fields belong to components and commands");
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the class or a base of it");
        put(entry().fields, name,
            [member](typename Kind::Base* self, const nlohmann::json& j, typename Kind::Context& ctx,
                     std::string& error) {
                return readTypedField(j, static_cast<T*>(self)->*member, ctx, error);
            });
        return *this;
    }

    template <class Reader>
    TypeBuilder& custom(const std::string& name, Reader reader) {
        static_assert(Kind::instances, "fields belong to components and commands");
        put(entry().fields, name,
            [reader](typename Kind::Base* self, const nlohmann::json& j, typename Kind::Context& ctx,
                     std::string& error) { return reader(static_cast<T*>(self), j, ctx, error); });
        return *this;
    }

    template <class R, class C, class... A>
    TypeBuilder& op(const std::string& name, R (C::*fn)(A...)) {
        return memberOp<R, C, A...>(name, fn);
    }
    template <class R, class C, class... A>
    TypeBuilder& op(const std::string& name, R (C::*fn)(A...) const) {
        return memberOp<R, C, A...>(name, fn);
    }
    template <class R, class... A>
    TypeBuilder& op(const std::string& name, R (*fn)(A...)) {
        if (!inherited_) OperationRegistry::add(prefix_ + name, fn);
        return *this;
    }
    // A static operation written as a lambda (an overload chosen, a default argument given).
    template <class F>
    requires(!std::is_member_function_pointer_v<F> &&
             !std::is_function_v<std::remove_pointer_t<F>>) TypeBuilder& op(const std::string& name, F fn) {
        if (!inherited_) OperationRegistry::add(prefix_ + name, typename detail::FunctionOf<F>::type(fn));
        return *this;
    }

    // "Foo.name" reads the property and "Foo.name =" writes it (a plain variable or getter and setter).
    template <class V>
    TypeBuilder& property(const std::string& name, V* variable) {
        return property(
            name, [variable] { return *variable; }, [variable](V v) { *variable = std::move(v); });
    }
    template <class Getter, class Setter>
    TypeBuilder& property(const std::string& name, Getter getter, Setter setter) {
        using V = std::decay_t<decltype(getter())>;
        op(name, getter);
        if (!inherited_)
            OperationRegistry::add(prefix_ + name + " =",
                                   std::function<void(V)>([setter](V v) { setter(v); }));
        return *this;
    }

    // Registers how the class's process-wide values return to their starting values for every new engine.
    TypeBuilder& resetWith(void (*reset)()) {
        if (!inherited_) StaticReset::add(reset);
        return *this;
    }

  private:
    template <class>
    friend class TypeBuilder;
    using Entry = TypeEntry<typename Kind::Base, typename Kind::Context>;
    struct Variant {
        std::string name;
        std::function<std::unique_ptr<typename Kind::Base>()> create;
    };

    TypeBuilder(Entry* entry, bool inherited) : entry_(entry), inherited_(inherited) {}

    Entry& entry() {
        if (!entry_)
            throw std::logic_error("describe() must call name() before naming fields and operations");
        return *entry_;
    }

    template <class Map, class F>
    void put(Map& map, const std::string& name, F&& fn) {
        if (inherited_)
            map.try_emplace(name, std::forward<F>(fn));
        else
            map[name] = std::forward<F>(fn);
    }

    template <class R, class C, class... A, class Fn>
    TypeBuilder& memberOp(const std::string& name, Fn fn) {
        static_assert(Kind::instances, "operations on an instance belong to components and commands");
        static_assert(std::is_base_of_v<C, T>, "the operation must belong to the class or a base of it");
        put(entry().operations, name,
            [fn](typename Kind::Base* self, const std::vector<std::string>& args, Value& result,
                 std::string& error) {
                T* object = static_cast<T*>(self);
                auto call = makeTextCall<R, A...>([object, fn](auto&&... a) { return (object->*fn)(a...); });
                return call(args, result, error);
            });
        return *this;
    }

    void finish() {
        if constexpr (Kind::instances) {
            if (!entry_) return;
            for (auto& v : variants_) {
                auto& entry = TypeTable<typename Kind::Base, typename Kind::Context>::entries()[v.name];
                entry = *entry_;
                entry.name = v.name;
                entry.create = v.create;
            }
        }
    }

    Entry* entry_ = nullptr;
    bool inherited_ = false;
    std::string prefix_;
    std::vector<Variant> variants_;
};

// Queues T's description when the program starts. Put one in the class's .cpp file:
//   static const engine::TypeRegistrar<Foo> registrar;
template <class T>
struct TypeRegistrar {
    TypeRegistrar() { TypeRegistry::enqueue(&TypeBuilder<T>::describe); }
};

}  // namespace engine
