/*
 * Supplies the makers by which the registry builds the demonstration screen's objects on demand. A
 * maker asks the registry for what it needs only when it runs, so the order of registration does
 * not decide the order of building. A second call on the same registry throws at the first role.
 */
#include "app/shell/demo_services.h"

#include "app/demo/annotation_repository_impl.h"
#include "app/demo/annotation_state.h"
#include "app/demo/in_memory_annotation_local_store.h"
#include "app/shell/service_registry.h"

void registerDemoServices(ServiceRegistry &registry)
{
    registry.registerSingle<AnnotationLocalStore>(
        [](ServiceRegistry &) { return std::make_shared<InMemoryAnnotationLocalStore>(); });
    registry.registerSingle<AnnotationRepository>([](ServiceRegistry &r) {
        return std::make_shared<AnnotationRepositoryImpl>(r.get<AnnotationLocalStore>());
    });
    registry.registerSingle<SaveAnnotation>([](ServiceRegistry &r) {
        return std::make_shared<SaveAnnotation>(r.get<AnnotationRepository>());
    });
    registry.registerSingle<GetAnnotations>([](ServiceRegistry &r) {
        return std::make_shared<GetAnnotations>(r.get<AnnotationRepository>());
    });
    registry.registerSingle<DeleteAnnotation>([](ServiceRegistry &r) {
        return std::make_shared<DeleteAnnotation>(r.get<AnnotationRepository>());
    });
    // Two lookups give two states that share one SaveAnnotation, one GetAnnotations and one
    // DeleteAnnotation; the registry keeps no pointer to a state it made.
    registry.registerFactory<AnnotationState>([](ServiceRegistry &r) {
        return std::make_shared<AnnotationState>(r.get<SaveAnnotation>(), r.get<GetAnnotations>(),
                                                 r.get<DeleteAnnotation>());
    });
}
