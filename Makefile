# make run  — installs the missing Debian packages the program needs, builds
#             build/zandrift, starts it
# make build — the same without starting it
# make test — also installs the test tools; the same build with warnings as
#             errors and the tests on, then every test (CI): ctest's unit,
#             end-to-end and build-check tests, then the unit tests again in a
#             second build with AddressSanitizer and UndefinedBehaviorSanitizer
#             (clang), and a bounded run of every libFuzzer target there. Every
#             stage runs even when one before it failed; the last line counts
#             them all, "N passed, N failed", and the status is not zero when
#             anything failed
# make sanitize — that second part alone, with its own count
# make install — cmake --install --strip: the program, ZANDRIFT.TXT and the
#                manual page under PREFIX (default /usr/local), below DESTDIR
#                if set
BUILD := build
SANITIZE_BUILD := build-asan
# Light optimisation and line tables only: the sanitized build is compiled
# from scratch in every CI run, and its reports still name file and line.
SANITIZE_OPTIMISE := -O1 -gline-tables-only
SANITIZE_CXX := clang++-14
# The sanitized unit tests run in this many processes side by side. A suite
# whose name ends in ExhaustiveTest is left to the ordinary build
# (tests/run_sanitized_unit_tests.sh).
SANITIZE_SHARDS := 2
JOBS := $(shell nproc 2>/dev/null || echo 2)

# Debian 12 (bookworm) names. What building and running the program needs:
RUN_PACKAGES := g++ cmake make pkg-config libncurses-dev libasound2-dev \
                libcli11-dev nlohmann-json3-dev libeigen3-dev libfmt-dev
# What the tests add: GoogleTest, tmux (end-to-end), ngspice (decks), clang 14
# with its sanitizer and libFuzzer runtimes, groff and librsvg2-bin (the
# manual page and the SVG checks), clang-format (the format check) and SciPy
# (reference values).
TEST_PACKAGES := libgtest-dev googletest tmux ngspice clang-14 libclang-rt-14-dev llvm-14 \
                 librsvg2-bin groff-base clang-format python3-scipy
PACKAGES := $(RUN_PACKAGES)
deps-test test: PACKAGES := $(RUN_PACKAGES) $(TEST_PACKAGES)

# Warnings are errors and the tests are built where the tests run, so CI
# refuses new warnings; other targets keep what the build directory was
# configured with (a fresh one: no tests, no GoogleTest needed).
WERROR :=
TESTS :=
test: WERROR := ON
test: TESTS := ON
PREFIX := /usr/local
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Each stage of make test appends "PASSED FAILED STAGE" here; the last step
# adds them up.
RESULTS := $(abspath $(BUILD))/test-results
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
              $(if $(WERROR),-DZANDRIFT_WERROR=$(WERROR)) $(if $(TESTS),-DZANDRIFT_TESTS=$(TESTS))
CONFIGURE_SANITIZE = cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Sanitize \
      -DCMAKE_CXX_FLAGS_SANITIZE="$(SANITIZE_OPTIMISE)" \
      -DCMAKE_CXX_COMPILER=$(SANITIZE_CXX) -DZANDRIFT_FUZZ=ON -DZANDRIFT_TESTS=ON \
      $(if $(WERROR),-DZANDRIFT_WERROR=$(WERROR))
# A stage that fails without counting its tests (its build failed) counts as
# one failed test.
CTEST_STAGE = cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 300 | tee ctest.log; \
  counts=$$(sed -n 's/.* \([0-9][0-9]*\) tests* failed out of \([0-9][0-9]*\).*/\2 \1/p' ctest.log); \
  if [ -n "$$counts" ]; then set -- $$counts; echo "$$(($$1 - $$2)) $$2 ctest" >>$(RESULTS); \
  else echo "0 1 ctest" >>$(RESULTS); fi
SUMMARY = awk '{ passed += $$1; failed += $$2 } \
  END { printf "%d passed, %d failed\n", passed, failed; exit failed > 0 || NR == 0 }' $(RESULTS)

.PHONY: all deps deps-test build run test sanitize sanitize-stages install install-built clean

all: build

deps deps-test:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi

build: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/zandrift

test: deps-test
	@mkdir -p $(BUILD) && : >$(RESULTS)
	@if $(CONFIGURE) && cmake --build $(BUILD) -j$(JOBS); then $(CTEST_STAGE); \
	 else echo "0 1 build" >>$(RESULTS); fi
	@$(MAKE) --no-print-directory sanitize-stages WERROR=$(WERROR) RESULTS=$(RESULTS)
	@$(SUMMARY)

# The unit tests (the end-to-end tests stay with the ordinary build) and the
# fuzz targets, built with the sanitizers; the first report fails its test.
sanitize: RESULTS := $(abspath $(SANITIZE_BUILD))/test-results
sanitize: deps-test
	@mkdir -p $(SANITIZE_BUILD) && : >$(RESULTS)
	@$(MAKE) --no-print-directory sanitize-stages RESULTS=$(RESULTS)
	@$(SUMMARY)

sanitize-stages:
	@if $(CONFIGURE_SANITIZE) && \
	    cmake --build $(SANITIZE_BUILD) -j$(JOBS) --target zandrift_tests zandrift_fuzzers; then \
	  TEST_RESULTS=$(RESULTS) tests/run_sanitized_unit_tests.sh $(SANITIZE_BUILD) $(SANITIZE_SHARDS); \
	  TEST_RESULTS=$(RESULTS) tests/fuzz/run_fuzzers.sh $(SANITIZE_BUILD); \
	 else echo "0 1 sanitized-build" >>$(RESULTS); fi; true

install: build
	@$(MAKE) --no-print-directory install-built

# The installing alone, of what is built (tests/build_checks/install_test.sh).
install-built:
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
